// The shots' flights: each shot flies a straight course to its end point, then the level takes
// it off. All the flights of a level are stepped in one walk (ShotFlights), in the order the
// shots were fired, instead of one action each among the engine's: thousands fly at once, and
// a frame then reads a short packed list and each shot's own memory, nothing more.
#pragma once

#include "engine/Engine.h"

#include <vector>

class Item;

// Where a shot's flight ends: the level, which takes the shot off.
class ShotLanding {
public:
    virtual void shotLanded(Item* shot, bool byHero) = 0;

protected:
    ~ShotLanding() = default;
};

// One shot's course, as a move to its end point followed by the landing's call.
class ShotFlight final : public eng::MoveBy {
public:
    static ShotFlight* create(float seconds, const eng::Vec2& to, ShotLanding* landing,
                              bool byHero);

    void startWithTarget(eng::Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return finished_; }
    void stop() override;
    // Lands exactly on the end point at t = 1, as a move to it does.
    void update(float t) override;
    Item* getShot() const;

private:
    eng::Vec2 end_;
    ShotLanding* landing_ = nullptr;
    bool byHero_ = false;
    // The move is over and the landing has been called, or the flight was stopped (the
    // shot's cleanup, or its end).
    bool finished_ = false;
};

// The flights of one level's shots. It runs as one action of a host node that is on stage
// exactly while the shots are and is never paused (the level itself pauses for dialogues and
// its defeat, and its shots fly on); each flight still advances only while its own shot is on
// stage and not paused, from the frame after the one it was fired in, as an action does.
class ShotFlights : public eng::Action {
public:
    static ShotFlights* create(eng::Node* host);

    // Starts `flight` on `shot` (at its position now) and keeps it until it ends.
    void launch(ShotFlight* flight, Item* shot);
    std::size_t count() const { return flights_.size(); }

    void step(float dt) override;
    bool isDone() const override { return false; }
    // Taken off its host (the host was cleaned up): the next launch runs it again.
    void stop() override { hosted_ = false; }

private:
    eng::Node* host_ = nullptr;
    bool hosted_ = false;
    // In the order they were fired; the ended ones leave during the next walk.
    std::vector<eng::RefPtr<ShotFlight>> flights_;
};
