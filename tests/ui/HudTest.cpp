// The first level's HUD on its own and in the running first level: layout, IQ icons, the call
// count, the whistle, the notebook button and the back key.
#include "LevelHudFixture.h"

#include "level1/Enemy.h"
#include "level1/FirstPhase.h"
#include "level1/FirstPhaseController.h"
#include "level1/MyUILayer.h"
#include "level1/PEBoss.h"
#include "level1/PauseUI.h"
#include "story/PemNote.h"
#include "story/Plot.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;
using tamtest::EngineFixture;
using uitest::callLabel;

// Where the HUD's buttons are expected, and also where the level tests tap.
constexpr Vec2 kPause{480, 900};
constexpr Vec2 kNotebook{480, 840};
constexpr Vec2 kWhistle{60, 160};

// Counts direct children only; each comparison adds 0 or 1.
int childrenWithTag(Node* node, int tag) {
    int n = 0;
    for (Node* child : node->getChildren())
        n += child->getTag() == tag;
    return n;
}

// Here the HUD is the only node in the scene, with no level behind it, so these tests must not
// press buttons that need one.
class HudAloneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        hud = runInScene(MyUILayer::create(), 20);
    }
    MyUILayer* hud = nullptr;
};

TEST_F(HudAloneTest, BuildsTheLayoutAndClaimsTheCurrentInstance) {
    EXPECT_EQ(MyUILayer::getShare(), hud);

    Menu* menu = hud->getMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->getLocalZOrder(), 0);
    struct Button {
        Vec2 at;
        const char* picture;
        const char* pressed;
    };
    const Button buttons[] = {{kPause, "pause2.png", "pause1.png"},
                              {kNotebook, "pemnote2.png", "pemnote1.png"},
                              {kWhistle, "callrok2.png", "callrok1.png"}};
    // The loop below takes children by index, so the count must match first. It also fixes the
    // order of the buttons in the menu: pause, notebook, whistle.
    ASSERT_EQ(menu->getChildrenCount(), std::size(buttons));
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        auto* button = dynamic_cast<ImageButton*>(menu->getChildren()[i]);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->getPosition(), buttons[i].at) << i;
        EXPECT_NE(button->describePicture().find(buttons[i].picture), std::string::npos) << i;
        button->setPressed(true);
        EXPECT_NE(button->describePicture().find(buttons[i].pressed), std::string::npos) << i;
        button->setPressed(false);
    }

    auto* label = dynamic_cast<Label*>(hud->getChildByTag(10));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "X0");
    EXPECT_EQ(label->getPosition(), Vec2(60, 200));
    EXPECT_EQ(label->getColor(), Color3B::black());

    // The icons run from right to left, 53 points apart: icon k stands at 510 - 53 * (k - 1), so
    // icon 3 is at 404 and icon 5 at 298.
    const float xs[] = {510, 457, 404, 351, 298};
    for (int k = 1; k <= 5; ++k) {
        Node* icon = hud->getChildByTag(k);
        ASSERT_NE(icon, nullptr) << k;
        EXPECT_EQ(icon->getPosition(), Vec2(xs[k - 1], 30)) << k;
        EXPECT_EQ(icon->getLocalZOrder(), 1) << k;
        EXPECT_TRUE(icon->isVisible()) << k;
        EXPECT_NE(icon->describePicture().find("iq.png"), std::string::npos) << k;
    }
}

TEST_F(HudAloneTest, SetHeroBloodShowsThatManyIcons) {
    // Values outside 0 to 5 are clamped: -4 shows none and 9 shows five. The cases go up and down
    // on purpose, so icons hidden by one call must come back with a later one.
    const struct {
        int blood;
        int visible;
    } cases[] = {{3, 3}, {0, 0}, {-4, 0}, {1, 1}, {5, 5}, {9, 5}, {4, 4}};
    for (const auto& c : cases) {
        hud->setHeroBlood(c.blood);
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(hud->getChildByTag(k)->isVisible(), k <= c.visible)
                << "blood " << c.blood << ", icon " << k;
    }
}

TEST_F(HudAloneTest, CallCountLabelIsReplacedOnEachChange) {
    RefPtr<Node> first(hud->getChildByTag(10)); // held, so its address is not reused
    hud->addCallRokCount();
    EXPECT_EQ(callLabel(hud), "X1");
    // A change puts a new label in place of the old one under the same tag, so a pointer to the
    // label goes stale with every change and has to be fetched again.
    EXPECT_NE(hud->getChildByTag(10), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    hud->setCallRokCount(7);
    EXPECT_EQ(callLabel(hud), "X7");
    hud->setCallRokCount(0);
    EXPECT_EQ(callLabel(hud), "X0");
    // After three changes there is still a single label, which shows that each old one was removed
    // and not just covered.
    EXPECT_EQ(childrenWithTag(hud, 10), 1);

    Fields fields;
    hud->describeFields(fields);
    ASSERT_EQ(fields.items().size(), 1u);
    EXPECT_EQ(fields.items()[0].first, "callRokCount");
}

// The HUD in the running first level, before its first timeline step (one second in).
class HudInLevelTest : public uitest::LevelHudFixture {
protected:
    // An enemy has to be in two places: a child of the logic layer to be on stage, and in the
    // enemy array, which is what the whistle clears.
    Enemy* addEnemy(Vec2 at) {
        Enemy* enemy = Enemy::creatEnemy("enemy2.png", 15);
        enemy->setPosition(at);
        logic->addChild(enemy, 2);
        logic->getEnemyArray()->addObject(enemy);
        return enemy;
    }
};

TEST_F(HudInLevelTest, WhistleWithoutCallsDoesNothing) {
    Enemy* enemy = addEnemy(Vec2(270, 700));
    // A value above zero, so that a wrong count-down would show.
    logic->enemyToClear = 3;
    RefPtr<Node> label(hud->getChildByTag(10));
    tap(kWhistle);
    EXPECT_EQ(hud->getCallRokCount(), 0);
    // The label is even the same object, so the press did not go through a count change at all.
    EXPECT_EQ(hud->getChildByTag(10), label.get());
    EXPECT_EQ(logic->getEnemyArray()->count(), 1u);
    EXPECT_EQ(logic->enemyToClear, 3);
    EXPECT_EQ(enemy->getParent(), logic);
}

TEST_F(HudInLevelTest, WhistleKillsEveryListedEnemyAndCountsThem) {
    std::vector<RefPtr<Enemy>> enemies;
    // The handles keep the enemies alive after they leave the layer, so their parent can still be
    // asked for.
    for (float x : {100.f, 270.f, 440.f})
        enemies.emplace_back(addEnemy(Vec2(x, 700)));
    logic->enemyToClear = 5;
    hud->addCallRokCount();
    ASSERT_EQ(callLabel(hud), "X1");

    tap(kWhistle);
    EXPECT_EQ(hud->getCallRokCount(), 0);
    EXPECT_EQ(callLabel(hud), "X0");
    // The array is empty right after the tap, while the enemies are still given time to explode on
    // stage. Code that needs the living enemies should go by the array, not by the layer's
    // children.
    EXPECT_EQ(logic->getEnemyArray()->count(), 0u);
    // Three enemies are counted off: 5 - 3 = 2.
    EXPECT_EQ(logic->enemyToClear, 2);
    // They explode and then leave the screen.
    step(60);
    for (const RefPtr<Enemy>& enemy : enemies)
        EXPECT_EQ(enemy->getParent(), nullptr);

    // The last call is used up: another press changes nothing.
    tap(kWhistle);
    EXPECT_EQ(hud->getCallRokCount(), 0);
}

// The call is spent on the press, not on a hit, so the count goes from 2 to 1 with nothing to
// clear.
TEST_F(HudInLevelTest, WhistleWithAnEmptyFieldStillUsesACall) {
    hud->setCallRokCount(2);
    tap(kWhistle);
    EXPECT_EQ(callLabel(hud), "X1");
}

TEST_F(HudInLevelTest, WhistleClearsTheBossBulletsOnlyInTheBossFight) {
    // Phase 9 is the boss fight; phase 4 stands for the others. Each pass builds its own boss,
    // since the first one's bullets are gone by then.
    for (int phase : {9, 4}) {
        PEBoss* boss = PEBoss::create(*logic);
        logic->addChild(boss, 2, FirstPhaseController::kBossTag);
        boss->pause(); // its own fire timers stay out of the way
        for (float x : {200.f, 300.f}) {
            Sprite* bullet = Sprite::create("pebullet.png");
            bullet->setPosition(x, 500);
            // Like the enemies, a bullet is both a child of its owner and an entry in an array,
            // and the whistle must remove it from both.
            boss->addChild(bullet);
            boss->getBulletArray()->addObject(bullet);
        }
        const int hp = boss->curHP;
        logic->phase = phase;
        hud->setCallRokCount(1);

        tap(kWhistle);
        const bool fight = phase == 9;
        EXPECT_EQ(boss->getBulletArray()->count(), fight ? 0u : 2u) << "phase " << phase;
        // The boss has one child of its own. With the two bullets that makes 3, and 1 remains once
        // they are cleared.
        EXPECT_EQ(boss->getChildrenCount(), fight ? 1u : 3u) << "phase " << phase;
        // The whistle takes bullets away but costs the boss no health, in either phase.
        EXPECT_EQ(boss->curHP, hp) << "phase " << phase;
        EXPECT_EQ(callLabel(hud), "X0") << "phase " << phase;
        // Removed so that the next pass has only one node under the boss tag.
        logic->removeChild(boss);
    }
}

TEST_F(HudInLevelTest, NotebookButtonShowsTheUnlockedTipsAndFreezesTheGame) {
    // The tip flag is read anew at each opening, so unlocking it between two openings adds the
    // page to the second.
    for (bool unlocked : {false, true}) {
        logic->peBossTipUnlocked = unlocked;
        tap(kNotebook);
        auto* note = tamtest::findNode<PemNote>(hud);
        ASSERT_NE(note, nullptr) << unlocked;
        EXPECT_EQ(note->getParent(), hud);
        EXPECT_EQ(note->getLocalZOrder(), 1);
        EXPECT_EQ(note->getLevel(), 1);
        EXPECT_EQ(note->getPageCount(), unlocked ? 1u : 0u);
        EXPECT_TRUE(Director::getInstance()->isPaused());
        // The HUD's menu stays enabled under the book. What keeps its buttons from reacting is the
        // notebook taking the touches, not a disabled menu.
        EXPECT_TRUE(hud->getMenu()->isEnabled());
        tap(Vec2(390, 760)); // close
        EXPECT_FALSE(Director::getInstance()->isPaused());
        EXPECT_EQ(tamtest::findNode<PemNote>(hud), nullptr);
    }
}

TEST_F(HudInLevelTest, NothingUnderAnOpenNotebookReactsAndTheBackKeyClosesIt) {
    // Each sequence taps a HUD button under the open book, then closes the book.
    struct Sequence {
        const char* what;
        Vec2 button;
    };
    const Sequence sequences[] = {
        {"pause, then close", kPause},
        {"the notebook button again", kNotebook},
        {"the whistle with a call left", kWhistle},
    };
    for (const Sequence& s : sequences) {
        RefPtr<Enemy> enemy(addEnemy(Vec2(270, 700)));
        // One call is left, so a whistle press that got through the book would show both in the
        // count and in the enemy array.
        hud->setCallRokCount(1);
        tap(kNotebook);
        ASSERT_NE(tamtest::findNode<PemNote>(hud), nullptr) << s.what;
        tap(s.button);
        // Counted instead of searched, because findNode stops at the first notebook and would miss
        // a second one stacked on it.
        int notes = 0;
        for (Node* child : hud->getChildren())
            notes += dynamic_cast<PemNote*>(child) != nullptr;
        EXPECT_EQ(notes, 1) << s.what;
        EXPECT_EQ(tamtest::findNode<PauseUI>(hud), nullptr) << s.what;
        EXPECT_EQ(hud->getCallRokCount(), 1) << s.what;
        EXPECT_EQ(logic->getEnemyArray()->count(), 1u) << s.what;

        key(KeyCode::Escape); // closes the book, and does not pause
        EXPECT_EQ(tamtest::findNode<PemNote>(hud), nullptr) << s.what;
        EXPECT_FALSE(Director::getInstance()->isPaused()) << s.what;
        EXPECT_EQ(tamtest::findNode<PauseUI>(hud), nullptr) << s.what;
        EXPECT_TRUE(hud->getMenu()->isEnabled()) << s.what;
        EXPECT_TRUE(heroLayer()->isTouchEnabled()) << s.what;
        // Checked after the book is closed too, so a tap held back while it was open has not fired
        // late.
        EXPECT_EQ(enemy->getParent(), logic) << s.what;
        // Both the array and the layer are cleared, so the next sequence again starts with exactly
        // one enemy.
        logic->getEnemyArray()->removeAllObjects();
        logic->removeChild(enemy);
    }
}

TEST_F(HudInLevelTest, BackKeyPausesWhileTheMenuTakesPressesAndResumesFromThePause) {
    // The back key does what the pause button could do by hand. A disabled menu and a hidden one
    // are tried separately, as either alone must stop the pause.
    hud->getMenu()->setEnabled(false);
    key(KeyCode::Escape);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    hud->getMenu()->setEnabled(true);
    hud->getMenu()->setVisible(false);
    key(KeyCode::Escape);
    EXPECT_FALSE(Director::getInstance()->isPaused());

    hud->getMenu()->setVisible(true);
    // A dialogue over the HUD takes every touch, so the pause button cannot be reached.
    auto* script = new PlotScript{new PlotItem(1, 0, "Let's go to class")};
    Plot* plot = Plot::creatPlot(script);
    FirstPhase::getShare()->addChild(plot, 20);
    key(KeyCode::Escape);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    // With the dialogue gone the same key pauses again, so the refusal above came from the
    // dialogue and left nothing behind.
    FirstPhase::getShare()->removeChild(plot);

    key(KeyCode::Escape);
    EXPECT_TRUE(Director::getInstance()->isPaused());
    EXPECT_NE(tamtest::findNode<PauseUI>(hud), nullptr);
    // A second press is the overlay's: it resumes, and stacks no second overlay.
    key(KeyCode::Escape);
    EXPECT_EQ(tamtest::findNode<PauseUI>(hud), nullptr);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    // Resuming must also give back what the pause took: the menu's presses and the hero layer's
    // touches.
    EXPECT_TRUE(hud->getMenu()->isEnabled());
    EXPECT_TRUE(heroLayer()->isTouchEnabled());
}

// What the game asks as it goes to the background: pause only a game that runs and could be
// paused by hand, and never stack a second overlay.
TEST_F(HudInLevelTest, PauseIfPlayingPausesOnlyARunningGame) {
    hud->getMenu()->setEnabled(false);
    EXPECT_FALSE(hud->pauseIfPlaying());
    hud->getMenu()->setEnabled(true);

    tap(kNotebook);
    ASSERT_NE(tamtest::findNode<PemNote>(hud), nullptr);
    // The notebook has already paused the director, so there is no running game to pause, and the
    // result says that nothing was done.
    EXPECT_FALSE(hud->pauseIfPlaying()) << "an open notebook";
    EXPECT_EQ(tamtest::findNode<PauseUI>(hud), nullptr);
    key(KeyCode::Escape); // closes the notebook
    ASSERT_FALSE(Director::getInstance()->isPaused());

    EXPECT_TRUE(hud->pauseIfPlaying());
    EXPECT_TRUE(Director::getInstance()->isPaused());
    // Pausing switches off the hero layer's touches as well, so fingers on the overlay cannot move
    // the hero.
    EXPECT_FALSE(heroLayer()->isTouchEnabled());
    EXPECT_FALSE(hud->pauseIfPlaying()) << "already paused";
    int overlays = 0;
    // The overlays are counted as direct children of the HUD, so a second one stacked by the
    // refused call would be seen.
    for (Node* child : hud->getChildren())
        overlays += dynamic_cast<PauseUI*>(child) != nullptr;
    EXPECT_EQ(overlays, 1);
}

} // namespace
