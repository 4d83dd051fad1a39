// Level: the framework of a level in six stages. A layer that owns the background, the hero's
// layer (tag 1), the enemy layers, both sides' bullets, the props on the field and the HUD
// (tag 10), and drives them from five timers: the per-frame collision pass, the 0.1 s tick of
// the stage machine, the 10 s clean-up of props and the two fire timers. What the stages hold
// comes from virtual hooks; a plain Level runs its six empty stages in six ticks.
#pragma once

#include "engine/Engine.h"
#include "level2/ShotFlight.h"
#include "story/Plot2.h"

#include "ui/LevelControls.h"
#include <vector>

class EnemyLayer;
class HeroLayer;
class HudLayer;
class Isprite;
class Item;

class Level : public eng::Layer, public Plot2Host, public LevelControls, public ShotLanding {
public:
    static constexpr int kHeroLayerTag = 1;
    static constexpr int kDefaultEnemyLayerTag = 2;
    static constexpr int kHudTag = 10;
    // The stage once the base machine has run out; the collision pass stops.
    static constexpr int kFinished = 10000;

    static eng::Scene* createScene();
    static Level* create();
    bool init() override;
    void update(float dt) override;

    // The slots, in their order.
    virtual bool getPlot2IsOver() const { return plot2IsOver; }
    void setPlot2IsOver(bool over) override { plot2IsOver = over; }
    virtual void clearUserless(float dt);
    virtual void timer(float dt);
    virtual void collisionDetection();
    virtual bool collision(Isprite* who, Item* what);
    virtual void createProp(int effect, eng::Vec2 position);
    virtual void removeProp(Item* prop);
    virtual void createBullets(Isprite* shooter, Isprite* target);
    virtual void createABullet(Isprite* shooter, eng::Vec2 from, eng::Vec2 to);
    virtual eng::Vec2 getBulletFinalPos(eng::Vec2 from, int distance, int angle);
    virtual eng::Vec2 getBulletFinalPos(eng::Vec2 from, int distance, eng::Vec2 toward);
    virtual void enemyStartFire();
    virtual void enemyAutoFire(float dt);
    virtual void enemyStopFire();
    virtual void destroyEnemyBullet(Item* bullet);
    virtual void heroStartFire();
    virtual void heroAutoFire(float dt);
    virtual void heroStopFire();
    virtual void destroyHeroBullet(Item* bullet);
    // A shot at the end of its course is destroyed as its side's.
    void shotLanded(Item* shot, bool byHero) override {
        if (byHero)
            destroyHeroBullet(shot);
        else
            destroyEnemyBullet(shot);
    }
    virtual void createMiJi() {}
    virtual void catchMiJi() {}
    virtual void heroSkill();
    virtual void clearEnemy();
    virtual bool restart();
    virtual void initStage();
    // The stage machine, every tick: a stage waiting to start starts when it may; a running
    // stage that is over hands on to the next (stageEnded); past the sixth, afterTheLastStage.
    virtual bool stageMoveOn();
    virtual void initFirstStage() {}
    virtual bool firstStageIsOver() { return true; }
    virtual void initSecondStage() {}
    virtual bool secondStageIsOver() { return true; }
    virtual void initThirdStage() {}
    virtual bool thirdStageIsOver() { return true; }
    virtual void initForthStage() {}
    virtual bool forthStageIsOver() { return true; }
    virtual void initFifthStage() {}
    virtual bool fifthStageIsOver() { return true; }
    virtual void initSixthStage() {}
    virtual bool sixthStageIsOver() { return true; }

    // Ends the level in defeat: timers and fire stop, the hero hides, the level pauses under
    // the defeat overlay.
    void gameOver();

    HeroLayer* getHeroLayer() const { return heroLayer; }
    HudLayer* getHud() const override;
    // What the HUD and the overlays ask of the level.
    void callRok() override { heroSkill(); }
    void openNotebook() override { createMiJi(); }
    void restartLevel() override { restart(); }
    void restartAfterDefeat() override {
        restart();
        resume();
    }
    EnemyLayer* getDefaultEnemyLayer() const;
    eng::RefList<EnemyLayer>* getEnemyLayers() const { return enemyLayers; }
    eng::RefList<Item>* getEnemyBullets() const { return enemyBullets; }
    eng::RefList<Item>* getHeroBullets() const { return heroBullets; }
    eng::RefList<Item>* getProps() const { return props; }

    void describeFields(eng::Fields& out) const override;

    eng::Size winSize;
    int tick = 0;
    int stageStartTick = 0;
    HeroLayer* heroLayer = nullptr; // the child with tag 1
    int stage = 0;
    eng::RefPtr<eng::RefList<EnemyLayer>> enemyLayers;
    eng::RefPtr<eng::RefList<Item>> enemyBullets;
    eng::RefPtr<eng::RefList<Item>> heroBullets;
    eng::RefPtr<eng::RefList<Item>> props;
    // Every shot in flight, the hero's and the enemies'.
    eng::RefPtr<ShotFlights> flights;
    bool plot2IsOver = false;
    // 1 while the current stage runs, 0 while it waits to start (its init hook not yet run).
    int stageRunning = 1;

protected:
    // Whether a waiting stage may start now; always, in a plain level.
    virtual bool stageMayStart() const { return true; }
    // `ended` is over and stage is the next; a plain level starts it at once.
    virtual void stageEnded(int ended);
    // The tick after the sixth stage: a plain level is finished (false).
    virtual bool afterTheLastStage();

private:
    // The level's own timers: the collision step, clean-up and tick.
    void startTimers();
    // The current stage's end test (which also drives the stage); false outside 1 to 6.
    bool stageIsOver();
    void stopTimers();
    void showHeroBlood();

    // One hero bullet box per bullet, taken once a pass, parallel to heroBullets.
    std::vector<eng::Rect> heroBulletBoxes;
};
