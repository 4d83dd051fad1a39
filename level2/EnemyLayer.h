// EnemyLayer: a group of enemies. Makes them from a kind, a start and a target, gives each kind
// its flight path, lists them for the level's collision pass and volleys, and takes them off
// at the end of their course or of their explosion, remembering where the last one fell.
// The special layers of the boss and ghost stages derive from it.
#pragma once

#include "engine/Engine.h"

class Isprite;

class EnemyLayer : public eng::Layer {
public:
    static EnemyLayer* create();
    bool init() override;

    virtual eng::Vec2 getDeadPos() const { return deadPos; }
    virtual void clearSimpleEnemy() {}
    // Takes the enemy out of the list and off the layer; null does nothing.
    virtual void destroyEnemy(Isprite* enemy);
    // The explosion, then destroyEnemy(); the flight path keeps running meanwhile.
    virtual void killEnemy(Isprite* enemy);

    // A new enemy of `kind` at `start` on its kind's path, on the layer (z 1) and listed; null
    // for a kind that is not one.
    Isprite* createEnemy(int kind, eng::Vec2 start, eng::Vec2 target);
    // The point `distance` from `from` toward `toward` (differences truncated to integers);
    // `from` itself when they are less than a point apart.
    static eng::Vec2 getEnemyFinalPos(eng::Vec2 from, int distance, eng::Vec2 toward);
    // The flight path of the enemy's kind, or null for kinds that have none.
    eng::Action* autoAction(Isprite* enemy, eng::Vec2 start, eng::Vec2 target);
    eng::RefList<Isprite>* getEnemyArray() const { return enemyArray; }

    void describeFields(eng::Fields& out) const override;

protected:
    eng::Size winSize;
    eng::RefPtr<eng::RefList<Isprite>> enemyArray;
    eng::Vec2 deadPos;
};
