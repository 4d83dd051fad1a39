/*
 * Keeps two strips scrolling without an end. Each move in init ends in a callback that goes
 * through cycleStrip, which lifts the strip back to the top and queues the next move with the same
 * callback. The strips do not check each other, so they stay H apart only because both start
 * together and move at one speed.
 */
#include "shell/BackGround.h"

namespace {

constexpr int kStripOneTag = 1;
constexpr int kStripTwoTag = 2;
// Both strips move H per 8 s; a full cycle from the top is 2H in 16 s.
constexpr float kFirstRunSeconds = 8.0f;
constexpr float kCycleSeconds = 16.0f;

} // namespace

BackGround* BackGround::create() {
    return eng::createAndInit<BackGround>();
}

bool BackGround::init() {
    if (!eng::Layer::init())
        return false;

    eng::Sprite* one = eng::Sprite::create("background.png");
    one->setAnchorPoint({0, 0});
    one->setPosition(0, 0);
    addChild(one, 0, kStripOneTag);
    one->runAction(eng::Sequence::create(eng::MoveBy::create(kFirstRunSeconds, {0, -H}),
                                         eng::CallFunc::create([this] { backgroundOneMove(); })));

    eng::Sprite* two = eng::Sprite::create("background.png");
    two->setAnchorPoint({0, 0});
    two->setPosition(0, H);
    addChild(two, 0, kStripTwoTag);
    // Starting H higher, this strip needs 2H to leave the bottom: 1126 to -1126 in 16 s, against 0
    // to -1126 in 8 s for strip one.
    two->runAction(eng::Sequence::create(eng::MoveBy::create(kCycleSeconds, {0, -2 * H}),
                                         eng::CallFunc::create([this] { backgroundTwoMove(); })));
    return true;
}

void BackGround::backgroundOneMove() {
    cycleStrip(kStripOneTag);
}

void BackGround::backgroundTwoMove() {
    cycleStrip(kStripTwoTag);
}

void BackGround::cycleStrip(int tag) {
    eng::Node* strip = getChildByTag(tag);
    // An absolute position, so rounding in the relative moves cannot add up over the cycles.
    strip->setPosition(0, H);
    auto again =
        tag == kStripOneTag ? &BackGround::backgroundOneMove : &BackGround::backgroundTwoMove;
    strip->runAction(
        eng::Sequence::create(eng::MoveBy::create(kCycleSeconds, {0, -2 * H}),
                              eng::CallFunc::create([this, again] { (this->*again)(); })));
}
