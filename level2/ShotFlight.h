// ShotFlight: a shot's whole life as one action: a straight move to its end point, then the
// level takes it off. It does what a sequence of a move and a call does, with one object
// stepped per shot each frame instead of three (thousands of shots fly at once).
#pragma once

#include "engine/Engine.h"

class Item;
class Level;

class ShotFlight : public eng::MoveBy {
public:
    // Flies `bullet` to `to` in `seconds`; at the end, the level destroys it as the hero's or
    // an enemy's.
    static ShotFlight* create(float seconds, const eng::Vec2& to, Level* level, Item* bullet,
                              bool byHero);

    void startWithTarget(eng::Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    // Lands exactly on the end point at t = 1, as a move to it does.
    void update(float t) override;

private:
    eng::Vec2 end_;
    Level* level_ = nullptr;
    Item* bullet_ = nullptr;
    bool byHero_ = false;
    // The move is over and the level has been called; stopped counts as finished too.
    bool finished_ = false;
};
