/*
 * Finds an item's picture by its kind and effect, and ties the action that flies a shot to the
 * life of its node. The flight is held back on entering the stage, and stopped by cleanup or,
 * failing that, by the destructor.
 */
#include "level2/Item.h"

#include <algorithm>

namespace {

constexpr ItemKind kItems[] = {
    {Item::kBullet, Item::kHeroBullet, "bullet.png"},
    {Item::kBullet, Item::kEnemyBullet, "b.png"},
    {Item::kProp, Item::kFireUp, "bulletprop.png"},
    {Item::kProp, Item::kHitPoint, "b4.png"},
    {Item::kProp, Item::kCallRok, "X4.png"},
    {Item::kProp, Item::kNotebookPage, "pemnotepage.png"},
};

} // namespace

const ItemKind* findItemKind(int kind, int effect) {
    // Both numbers must match: effect 1 is the hero's bullet in kind 0 but the hit point in kind
    // 1.
    for (const ItemKind& row : kItems)
        if (row.kind == kind && row.effect == effect)
            return &row;
    return nullptr;
}

Item* Item::createItemWithKindAndEffect(int kind, int effect) {
    return eng::createAndInit<Item>(kind, effect);
}

bool Item::init(int kind, int effect) {
    this->kind = kind;
    this->effect = effect;
    const ItemKind* row = findItemKind(kind, effect);
    return row && initWithSpriteFrameName(row->frame);
}

void Item::describeFields(eng::Fields& out) const {
    out.add("kind", kind);
    out.add("effect", effect);
}

Item::~Item() {
    if (flight_)
        flight_->stop();
}

// The start frame only moves forward: entering at frame 100, a start of 80 becomes 100 and one of
// 120 stays.
void Item::onEnter() {
    Sprite::onEnter();
    // Back on stage: the flight goes on from the next frame, as a node's actions do.
    if (flight_)
        flight_->startFrame = std::max<unsigned long long>(
            flight_->startFrame, eng::Director::getInstance()->currentFrame());
}

void Item::cleanup() {
    Sprite::cleanup();
    if (flight_) {
        flight_->stop();
        // Dropped too, so a later onEnter() finds no stopped flight to adjust.
        flight_ = nullptr;
    }
}
