// Level2Fixture: a running second level (its scene run directly) with a fixed random seed, and
// helpers that put things on the field and move the stage machine without waiting for it.
#pragma once

#include "level2/EnemyLayer.h"
#include "level2/HeroLayer.h"
#include "level2/Isprite.h"
#include "level2/Item.h"
#include "level2/SecondLevel.h"
#include "story/Plot2.h"
#include "support/EngineFixture.h"
#include "level2/MyUILayer2.h"

#include <cstdlib>

namespace l2test {

class Level2Fixture : public tamtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        srand48(7);
        runScene(SecondLevel::createScene());
    }

    SecondLevel* level() const { return tamtest::findNode<SecondLevel>(scene()); }
    HeroLayer* heroLayer() const { return level()->getHeroLayer(); }
    Isprite* hero() const { return heroLayer()->getHero(); }
    EnemyLayer* enemies() const { return level()->getDefaultEnemyLayer(); }
    MyUILayer2* hud() const { return MyUILayer2::getShare(); }
    Plot2* dialogue() const {
        return dynamic_cast<Plot2*>(level()->getChildByTag(SecondLevel::kPlotTag));
    }

    // Stops every timer of the level, so that a test calls the passes and ticks itself.
    void holdTimers() { level()->unscheduleAllCallbacks(); }
    // Ends the open dialogue at once, as a quick reader would.
    void closeDialogue() {
        if (Plot2* plot = dialogue())
            plot->quitPlot2();
    }
    // The level as it stands when stage `n` has just been initialised (no dialogue due).
    void enterStage(int n) {
        closeDialogue();
        level()->plotPending = false;
        level()->plot2IsOver = true;
        level()->stage = n;
        level()->stageRunning = 0;
        level()->stageMoveOn();
    }
    // An enemy of `kind` standing still at `at` in the default layer.
    Isprite* addEnemy(int kind, eng::Vec2 at) {
        Isprite* enemy = enemies()->createEnemy(kind, at, {0, 0});
        enemy->stopAllActions();
        enemy->setPosition(at);
        return enemy;
    }
    Item* addHeroBullet(eng::Vec2 at) { return addItem(Item::kHeroBullet, at, true); }
    Item* addEnemyBullet(eng::Vec2 at) { return addItem(Item::kEnemyBullet, at, false); }
    Item* addItem(int effect, eng::Vec2 at, bool byHero) {
        Item* bullet = Item::createItemWithKindAndEffect(Item::kBullet, effect);
        bullet->setPosition(at);
        level()->addChild(bullet, 6);
        (byHero ? level()->heroBullets : level()->enemyBullets)->addObject(bullet);
        return bullet;
    }
    // The HUD's IQ icons that show.
    int iqShown() const {
        int shown = 0;
        for (int k = 1; k <= 5; ++k)
            shown += hud()->getChildByTag(k)->isVisible() ? 1 : 0;
        return shown;
    }
    int childrenOf(const eng::Node* parent, const std::type_info& type) const {
        int n = 0;
        for (eng::Node* child : parent->getChildren())
            n += typeid(*child) == type ? 1 : 0;
        return n;
    }
};

} // namespace l2test
