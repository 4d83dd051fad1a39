// The second level's notebook over its HUD: nothing beneath it reacts, the back key closes it,
// and the HUD's keys press its buttons as taps would.
#include "Level2Fixture.h"

#include "story/PemNote.h"
#include "level2/PauseUI2.h"

namespace {

using namespace eng;

class Level2NotebookTest : public l2test::Level2Fixture {
protected:
    int notes() const { return childrenOf(level(), typeid(PemNote)); }
    bool paused() const { return Director::getInstance()->isPaused(); }
};

TEST_F(Level2NotebookTest, NothingUnderTheOpenNotebookReactsAndTheBackKeyClosesIt) {
    closeDialogue();
    step(1);
    key(KeyCode::N); // the HUD's notebook button, by its key
    ASSERT_EQ(notes(), 1);
    EXPECT_TRUE(paused());
    tap({480, 900}); // the HUD's pause, under the book
    key(KeyCode::N);
    tap({480, 840});
    EXPECT_EQ(notes(), 1);
    EXPECT_EQ(tamtest::findNode<PauseUI2>(hud()), nullptr);
    key(KeyCode::Escape);
    EXPECT_EQ(notes(), 0);
    EXPECT_FALSE(paused());
    EXPECT_EQ(tamtest::findNode<PauseUI2>(hud()), nullptr);
    // Now the back key pauses, and again resumes.
    key(KeyCode::Escape);
    EXPECT_NE(tamtest::findNode<PauseUI2>(hud()), nullptr);
    key(KeyCode::Escape);
    EXPECT_EQ(tamtest::findNode<PauseUI2>(hud()), nullptr);
    EXPECT_FALSE(paused());
}

} // namespace
