// Scene changes and ownership: deferred replacement, enter/exit order, the pool, leaks.
#include "Recording.h"

#include "engine/core/AutoreleasePool.h"

using namespace eng;
using namespace tamtest;

namespace {

class SceneFlowTest : public EngineFixture {
protected:
    Journal journal; // outlives the scenes: TearDown's reset still calls their onExit
};

// A scene that notes when it enters and leaves the stage.
class NotedScene : public Scene {
public:
    static NotedScene* create(Journal* journal, std::string name) {
        auto* scene = new NotedScene();
        scene->journal_ = journal;
        scene->name_ = std::move(name);
        return autoreleaseIfInit(scene, scene->init());
    }
    void onEnter() override {
        Scene::onEnter();
        journal_->push_back(name_ + ".enter");
    }
    void onExit() override {
        journal_->push_back(name_ + ".exit");
        Scene::onExit();
    }

private:
    Journal* journal_ = nullptr;
    std::string name_;
};

TEST_F(SceneFlowTest, ReplacementIsDeferredToTheNextFrame) {
    runScene(NotedScene::create(&journal, "home"));
    Scene* home = scene();
    Scene* level = nullptr;
    // A button-like timer builds the next scene while the old one still runs, then asks.
    home->schedule(
        [&](float) {
            if (level)
                return;
            level = NotedScene::create(&journal, "level");
            journal.push_back(std::string("built while home runs: ") +
                              (Director::getInstance()->getRunningScene() == home ? "yes" : "no"));
            Director::getInstance()->replaceScene(level);
            EXPECT_EQ(Director::getInstance()->getRunningScene(), home);
        },
        0, "go");
    step(1);
    EXPECT_EQ(scene(), home); // still home until the next frame begins
    step(1);
    EXPECT_EQ(scene(), level);
    EXPECT_EQ(journal,
              (Journal{"home.enter", "built while home runs: yes", "home.exit", "level.enter"}));
}

TEST_F(SceneFlowTest, SceneCycleLeavesNothingAlive) {
    AutoreleasePool::current().drain();
    const long before = Ref::liveCount();
    for (int round = 0; round < 3; ++round) {
        Scene* next = Scene::create();
        Layer* layer = Layer::create();
        next->addChild(layer);
        Sprite* sprite = Sprite::createWithSpriteFrame(
            SpriteFrame::createWithTexture(Texture2D::createPlaceholder("p"), "p"));
        layer->addChild(sprite);
        sprite->runAction(RepeatForever::create(MoveBy::create(1, Vec2(1, 1))));
        layer->schedule([](float) {}, 0.5f, "tick");
        auto* list = RefList<Node>::create();
        list->retain();
        list->addObject(sprite);
        layer->schedule([list](float) {}, 0, "list");
        Director::getInstance()->replaceScene(next);
        step(30);
        list->release(); // the owner's destructor would do this
    }
    // Swapping to an empty scene frees the last level with all it held.
    Director::getInstance()->replaceScene(Scene::create());
    step(1);
    EXPECT_EQ(Ref::liveCount(), before + 1);
    EXPECT_EQ(Director::getInstance()->getScheduler().timerCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getActionManager().totalActions(), 0u);
}

TEST_F(SceneFlowTest, PoolFreesWhatNobodyRetained) {
    AutoreleasePool::current().drain();
    const long before = Ref::liveCount();
    Node* loose = Node::create();
    Node* kept = Node::create();
    kept->retain();
    bool looseFreed = false;
    auto* watched = Recorder::create(nullptr, "w");
    watched->onDestroy = &looseFreed;
    (void)loose;
    EXPECT_EQ(Ref::liveCount(), before + 3);
    step(1); // the frame drains the pool last
    EXPECT_TRUE(looseFreed);
    EXPECT_EQ(Ref::liveCount(), before + 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(SceneFlowTest, ResetLeavesAFreshDirector) {
    runScene(Scene::create());
    scene()->addChild(Node::create());
    step(1);
    scene()->getChildren()[0]->schedule([](float) {}, 0, "t");
    scene()->getChildren()[0]->runAction(MoveBy::create(9, Vec2()));
    Director::getInstance()->replaceScene(Scene::create());
    step(1);
    touchDown(3, Vec2(1, 1));
    step(1);
    ASSERT_EQ(Director::getInstance()->getTouchDispatcher().activeTouchCount(), 1u);
    Director::getInstance()->replaceScene(Scene::create());
    touchDown(4, Vec2(1, 1)); // queued, never dispatched
    Director::getInstance()->pause();
    Director::getInstance()->end();
    Director::getInstance()->reset();
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_FALSE(director->isPaused());
    EXPECT_FALSE(director->isEnded());
    EXPECT_EQ(director->getScheduler().timerCount(), 0u);
    EXPECT_EQ(director->getActionManager().totalActions(), 0u);
    EXPECT_EQ(director->getTouchDispatcher().activeTouchCount(), 0u);
    step(1); // the queued touch is gone too, and no scene appears
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getTouchDispatcher().activeTouchCount(), 0u);
}

} // namespace
