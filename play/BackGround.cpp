/*
 * Scrolls the backdrop with two strips, each running a move followed by a callback. The callback
 * puts its strip back at H and starts the next sequence, so the loop sustains itself once init()
 * has added both.
 */
#include "play/BackGround.h"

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
    addStrip(kStripOneTag, 0, kFirstRunSeconds);
    // Starts at H, so it reaches 0 at 8 s, just as strip one jumps from -H to H.
    addStrip(kStripTwoTag, H, kCycleSeconds);
    return true;
}

void BackGround::backgroundOneMove() {
    cycleStrip(kStripOneTag);
}

void BackGround::backgroundTwoMove() {
    cycleStrip(kStripTwoTag);
}

void BackGround::addStrip(int tag, float y, float seconds) {
    eng::Sprite* strip = eng::Sprite::create("background.png");
    strip->setAnchorPoint({0, 0});
    strip->setPosition(0, y);
    addChild(strip, 0, tag);
    slide(strip, tag, seconds);
}

void BackGround::cycleStrip(int tag) {
    eng::Node* strip = getChildByTag(tag);
    // Must precede slide(), whose MoveBy is relative to where the strip stands.
    strip->setPosition(0, H);
    slide(strip, tag, kCycleSeconds);
}

void BackGround::slide(eng::Node* strip, int tag, float seconds) {
    // Over 16 s: 1126 / 8 * 16 = 2252, from H to -H.
    const float distance = H / kFirstRunSeconds * seconds;
    auto again =
        tag == kStripOneTag ? &BackGround::backgroundOneMove : &BackGround::backgroundTwoMove;
    strip->runAction(
        eng::Sequence::create(eng::MoveBy::create(seconds, {0, -distance}),
                              eng::CallFunc::create([this, again] { (this->*again)(); })));
}
