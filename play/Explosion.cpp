/*
 * Builds the shared explosion and, through runThen(), chains a callback behind it.
 */
#include "play/Explosion.h"

#include "play/RunThen.h"

#include <utility>

namespace {

constexpr const char* kBoomFrames[] = {"enemy_boom1.png", "enemy_boom2.png", "enemy_boom3.png",
                                       "boom1.png",       "boom2.png",       "boom3.png"};
// Six frames at 0.1 s each bring `then` 0.6 s after the explosion starts.
constexpr float kBoomFrameSeconds = 0.1f;

} // namespace

eng::Animate* createExplosion() {
    eng::Animation* animation = eng::Animation::create();
    for (const char* frame : kBoomFrames)
        animation->addSpriteFrameWithName(frame);
    animation->setDelayPerUnit(kBoomFrameSeconds);
    animation->setLoops(1);
    return eng::Animate::create(animation);
}

void explodeThen(eng::Node* node, std::function<void()> then, const eng::SoundCue& sound) {
    // The sound starts at once; only `then` waits for the last frame.
    playSound(sound);
    runThen(node, createExplosion(), std::move(then));
}
