// One engine step (actions, then timers) over many moving sprites, each with its own timer.
// Drawing is left out (no renderer): this measures the bookkeeping of the frame itself.
// The counter "per_sprite" is the time of one sprite's share of one frame.
#include "engine/Engine.h"
#include "engine/core/AutoreleasePool.h"

#include <benchmark/benchmark.h>

using namespace eng;

namespace {

void engineStep(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(View::createWithFrameSize("bench", Size(540, 960)));
    director->setRenderer(nullptr);

    Scene* scene = Scene::create();
    Texture2D* texture = Texture2D::createPlaceholder("bench", 8, 8);
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, "bench");
    long fired = 0;
    for (int i = 0; i < sprites; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(static_cast<float>(i % 540), static_cast<float>(i % 960));
        sprite->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(1.0f, Vec2(0, -100)), MoveBy::create(1.0f, Vec2(0, 100)))));
        // Spread the timers over the frames like a level's fire timers.
        sprite->schedule([&fired](float) { ++fired; }, 0.1f + 0.05f * (i % 7), "fire");
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);

    for (auto _ : state)
        director->mainLoop(1.0f / 60.0f);

    benchmark::DoNotOptimize(fired);
    state.counters["per_sprite"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * sprites,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director->reset();
    AutoreleasePool::current().drain();
}

} // namespace

BENCHMARK(engineStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
