#include "level2/ShotFlight.h"

#include "level2/Item.h"

ShotFlight* ShotFlight::create(float seconds, const eng::Vec2& to, ShotLanding* landing,
                               bool byHero) {
    auto* flight = new ShotFlight();
    flight->autorelease();
    flight->initWithDuration(seconds);
    flight->end_ = to;
    flight->landing_ = landing;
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
    // Finished before the call: the call takes the shot off, and with it this flight.
    finished_ = true;
    landing_->shotLanded(getShot(), byHero_);
}

void ShotFlight::stop() {
    finished_ = true;
    MoveBy::stop();
}

Item* ShotFlight::getShot() const {
    return static_cast<Item*>(target_);
}

ShotFlights* ShotFlights::create(eng::Node* host) {
    auto* flights = new ShotFlights();
    flights->autorelease();
    flights->host_ = host;
    return flights;
}

void ShotFlights::launch(ShotFlight* flight, Item* shot) {
    if (!hosted_) {
        hosted_ = true;
        host_->runAction(this);
    }
    flight->startFrame = eng::Director::getInstance()->currentFrame();
    flight->startWithTarget(shot);
    shot->setFlight(flight);
    flights_.emplace_back(flight);
}

namespace {

// How far ahead the walk asks the caches for a flight, then (once the flight is in) for its
// shot: the flights and their shots lie scattered over memory that the caches no longer hold.
constexpr std::size_t kFlightAhead = 16;
constexpr std::size_t kShotAhead = 8;

void prefetchObject(const void* object, std::size_t size) {
    const char* bytes = static_cast<const char*>(object);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + size - 1);
}

} // namespace

void ShotFlights::step(float dt) {
    const std::uint64_t frame = eng::Director::getInstance()->currentFrame();
    // Ended flights are closed up in the same walk; a flight launched meanwhile (a call may
    // fire) joins the end and waits for the next frame.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < flights_.size(); ++i) {
        if (i + kFlightAhead < flights_.size())
            prefetchObject(flights_[i + kFlightAhead].get(), sizeof(ShotFlight));
        // What the step reads and writes of the shot: its count, state and position (the shot
        // of an ended flight may be gone: only its address is used).
        if (i + kShotAhead < flights_.size())
            prefetchObject(flights_[i + kShotAhead]->getTarget(), 24);
        ShotFlight* flight = flights_[i].get();
        if (!flight->isDone()) {
            Item* shot = flight->getShot();
            if (shot->isRunning() && !shot->isPaused() && flight->startFrame < frame) {
                // Held through the step: the level's call may free the shot.
                eng::RefPtr<Item> keep(shot);
                flight->step(dt);
            }
        }
        if (flight->isDone()) {
            flights_[i] = nullptr;
            continue;
        }
        if (kept != i)
            flights_[kept] = std::move(flights_[i]);
        ++kept;
    }
    flights_.resize(kept);
}
