// The third level's notebook, opened from the HUD or by a picked-up page: nothing beneath it
// reacts (the HUD's pause, notebook and whistle buttons under it, and their keys, do nothing),
// the back key closes it, and the pause overlay never shows while the director runs.
#include "Level3Fixture.h"

#include "story/PemNote.h"
#include "level3/PauseUI3.h"

namespace {

using namespace eng;
using tamtest::findNode;

using l3test::kNotebook;
using l3test::kPause;
using l3test::kWhistle;

class Level3NotebookTest : public l3test::Level3Fixture {
protected:
    // Every open notebook in the level: the HUD's and the controller's.
    int notes() const {
        return int(childrenOf<PemNote>(hud()).size() + childrenOf<PemNote>(level()).size());
    }
    bool paused() const { return Director::getInstance()->isPaused(); }
    bool pauseShown() const { return findNode<PauseUI3>(hud()) != nullptr; }
};

TEST_F(Level3NotebookTest, NothingUnderAnOpenNotebookReactsAndTheBackKeyClosesIt) {
    struct Opening {
        const char* what;
        bool byPage;
    };
    const Opening openings[] = {{"from the HUD", false}, {"by a picked-up page", true}};
    const Vec2 buttons[] = {kPause, kNotebook, kWhistle};
    for (const Opening& o : openings) {
        for (Vec2 button : buttons) {
            SCOPED_TRACE(testing::Message()
                         << o.what << ", tap at " << button.x << "," << button.y);
            freshLevel();
            holdTimers();
            placeHero({270, 200});
            RefPtr<Boss> boss = addBoss({270, 700});
            if (o.byPage) {
                level()->newItem(6, {270, 240});
                level()->checkCollision(0);
                ASSERT_EQ(childrenOf<PemNote>(level()).size(), 1u);
            } else {
                tap(kNotebook);
                ASSERT_EQ(childrenOf<PemNote>(hud()).size(), 1u);
            }
            ASSERT_TRUE(paused());

            tap(button);
            key(KeyCode::N); // the notebook's and the whistle's keys, as taps would
            key(KeyCode::X);
            EXPECT_EQ(notes(), 1) << "no second notebook";
            EXPECT_FALSE(pauseShown());
            EXPECT_EQ(hud()->getCallRokCount(), 1) << "the whistle under the book is silent";
            EXPECT_EQ(boss->getEnemy()->getCurHP(), 10);
            EXPECT_EQ(level()->getBossArray()->count(), 1u);
            EXPECT_TRUE(paused());

            key(KeyCode::Escape); // closes the book, and does not pause
            EXPECT_EQ(notes(), 0);
            EXPECT_FALSE(paused());
            EXPECT_FALSE(pauseShown());
            EXPECT_TRUE(hud()->getMenu()->isEnabled());
            step(5);
            EXPECT_FALSE(pauseShown()) << "the game runs, so no pause overlay";

            // With the book gone the HUD's buttons are live again.
            tap(kPause);
            EXPECT_TRUE(pauseShown());
            EXPECT_TRUE(paused());
            key(KeyCode::Escape);
            EXPECT_FALSE(pauseShown());
            EXPECT_FALSE(paused());
        }
    }
}

} // namespace
