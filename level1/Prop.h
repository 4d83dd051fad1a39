// Prop: a pickup of the first level: a bullet upgrade (propTag 1) or the notebook page
// (propTag 2).
#pragma once

#include "engine/Engine.h"

class Prop : public eng::Sprite {
public:
    static constexpr int kBulletUpgrade = 1;
    static constexpr int kNotebookPage = 2;

    static Prop* creatProp(const char* name, int tag);
    using eng::Sprite::init;
    bool init(const char* name);
    void initProp(int tag);
    int getPropTag() const { return propTag; }

    void describeFields(eng::Fields& out) const override;

    int propTag = 0;
};

// The notebook page, still at the window's centre: added to `controller` with default z and
// appended to `list`.
void addPemNoteIntoGame(eng::Node* controller, eng::RefList<Prop>* list);
