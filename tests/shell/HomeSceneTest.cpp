/*
 * Checks the home screen's layout at several window sizes and what its buttons do. The buttons are
 * driven by taps at their expected positions, so the tap tests rest on the same heights that the
 * layout test pins down. The effects are read from the running scene and from the Director
 * singleton.
 */
#include "shell/HomeScene.h"
#include "level1/FirstPhase.h"
#include "level2/SecondLevel.h"
#include "level3/ThirdPhase.h"
#include "support/EngineFixture.h"

namespace {

using tamtest::EngineFixture;
using tamtest::findNode;

class HomeSceneTest : public EngineFixture {
protected:
    // Searched afresh on every call because the scene changes during a test; the result is null
    // once no HomeScene is left in it.
    HomeScene* home() const { return findNode<HomeScene>(scene()); }
    eng::Menu* menu() const { return findNode<eng::Menu>(scene()); }
};

TEST_F(HomeSceneTest, LayoutFollowsTheWindowButButtonsKeepTheirHeights) {
    struct Case {
        float w, h;
        float logoY;
    };
    // The logo keeps 260 points from the top: 960 - 260 = 700 and 720 - 260 = 460. The buttons are
    // measured from the bottom, so their heights stay the same in a shorter window.
    for (const Case c : {Case{540, 960, 700}, Case{540, 720, 460}, Case{443, 960, 700}}) {
        // Starts each case from a director without the previous view; the new view needs its size
        // before the scene is built, since the layout is computed from it.
        eng::Director::getInstance()->reset();
        eng::Director::getInstance()->setOpenGLView(
            eng::View::createWithFrameSize("test", {c.w, c.h}));
        eng::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            c.w, c.h, eng::ResolutionPolicy::NoBorder);
        runScene(HomeScene::createScene());
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);

        const auto& children = home()->getChildren();
        ASSERT_EQ(children.size(), 3u);
        EXPECT_EQ(children[0]->describePicture(), "background.png");
        EXPECT_EQ(children[0]->getPosition(), eng::Vec2(c.w / 2, c.h / 2));
        EXPECT_EQ(children[0]->getLocalZOrder(), 1);
        EXPECT_EQ(children[1]->describePicture(), "logo.png");
        EXPECT_EQ(children[1]->getPosition(), eng::Vec2(c.w / 2, c.logoY));
        EXPECT_EQ(children[1]->getLocalZOrder(), 2);
        EXPECT_EQ(children[2], menu());
        EXPECT_EQ(menu()->getLocalZOrder(), 2);
        EXPECT_EQ(menu()->getPosition(), eng::Vec2(0, 0));

        const float ys[] = {305, 220, 135, 50};
        const char* pictures[] = {"level1_70.png", "level2_70.png", "level3_70.png", "Quit_70.png"};
        const auto& buttons = menu()->getChildren();
        ASSERT_EQ(buttons.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(buttons[i]->getPosition(), eng::Vec2(c.w / 2, ys[i])) << i;
            EXPECT_EQ(buttons[i]->describePicture(), pictures[i]) << i;
        }
    }
}

TEST_F(HomeSceneTest, EachLevelButtonReplacesTheSceneWithItsLevel) {
    struct Case {
        float y;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        bool (*shows)(eng::Node*);
    };
    const Case cases[] = {
        {305, [](eng::Node* n) { return findNode<FirstPhase>(n) != nullptr; }},
        {220, [](eng::Node* n) { return findNode<SecondLevel>(n) != nullptr; }},
        {135, [](eng::Node* n) { return findNode<ThirdPhase>(n) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        runScene(HomeScene::createScene());
        tap({270, c.y});
        step(1);
        // Finding no HomeScene shows that the level took its place and was not added on top.
        EXPECT_EQ(home(), nullptr);
        EXPECT_TRUE(c.shows(scene()));
    }
}

TEST_F(HomeSceneTest, QuitEndsTheDirectorAtOnce) {
    runScene(HomeScene::createScene());
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    tap({270, 50});
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
}

} // namespace
