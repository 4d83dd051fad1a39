// Item: what flies and is not a combatant: the bullets of both sides (kind 0) and the props a
// shot-down enemy drops (kind 1), each a sheet sprite chosen by kind and effect.
#pragma once

#include "engine/Engine.h"

struct ItemKind {
    int kind;
    int effect;
    const char* frame;
};

// The row of (kind, effect), or null when that pair is not an item.
const ItemKind* findItemKind(int kind, int effect);

class Item : public eng::Sprite {
public:
    static constexpr int kBullet = 0;
    static constexpr int kProp = 1;
    // Bullet effects.
    static constexpr int kHeroBullet = 1;
    static constexpr int kEnemyBullet = 2;
    // Prop effects.
    static constexpr int kFireUp = 0;
    static constexpr int kHitPoint = 1;
    static constexpr int kCallRok = 2;
    static constexpr int kNotebookPage = 4;

    static Item* createItemWithKindAndEffect(int kind, int effect);
    using eng::Sprite::init;
    bool init(int kind, int effect);

    int getKind() const { return kind; }
    int getEffect() const { return effect; }
    void describeFields(eng::Fields& out) const override;

    // What flies a shot to its end (null for props): it is stopped with the shot's cleanup
    // and waits while the shot is off stage, as the node's own actions would.
    void setFlight(eng::Action* flight) { flight_ = flight; }
    void onEnter() override;
    void cleanup() override;

    int kind = 0;
    int effect = 0;

protected:
    ~Item() override;

private:
    eng::RefPtr<eng::Action> flight_;
};
