#include "level2/ShotFlight.h"

#include "level2/Level.h"

ShotFlight* ShotFlight::create(float seconds, const eng::Vec2& to, Level* level, Item* bullet,
                               bool byHero) {
    auto* flight = new ShotFlight();
    flight->autorelease();
    flight->initWithDuration(seconds);
    flight->end_ = to;
    flight->level_ = level;
    flight->bullet_ = bullet;
    flight->byHero_ = byHero;
    return flight;
}

void ShotFlight::startWithTarget(eng::Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
    finished_ = false;
}

void ShotFlight::update(float t) {
    if (t >= 1)
        target_->setPosition(end_);
    else
        MoveBy::update(t);
}

void ShotFlight::step(float dt) {
    if (finished_)
        return;
    MoveBy::step(dt);
    if (!MoveBy::isDone())
        return;
    // Finished before the call: the call takes the shot off, and with it this action.
    finished_ = true;
    if (byHero_)
        level_->destroyHeroBullet(bullet_);
    else
        level_->destroyEnemyBullet(bullet_);
}

bool ShotFlight::isDone() const {
    return finished_;
}

void ShotFlight::stop() {
    finished_ = true;
    MoveBy::stop();
}
