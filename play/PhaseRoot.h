// PhaseRoot: what every level's root layer is. It empties the asset caches of the level before,
// loads the level's sprite sheet, then adds the HUD (z 20), the scrolling background and the
// logic layer (z 10, tag 1), in that order; story dialogues are added to it as well.
//
// A level's root states only its own parts:
//
//   class ThirdPhase : public PhaseRoot {
//       void registerInstance() override { sharelayer3 = this; }
//       const char* spriteSheet() const override { return "rokScene2.plist"; }
//       eng::Node* createHud() override { return MyUILayer3::create(); }
//       int backgroundZ() const override { return 0; }
//       eng::Node* createController() override { return ThirdPhaseController::create(); }
//       const eng::MusicLoop& levelMusic() const override { return sounds::level3; }
//   };
//
// The level's music loop starts when the root comes on stage.
#pragma once

#include "engine/Engine.h"

class PhaseRoot : public eng::Layer {
public:
    // The logic layer's tag among the root's children; dialogues resume this child.
    static constexpr int kControllerTag = 1;

    bool init() override;
    void onEnter() override;
    // A new logic layer in place of the old, which goes with everything under it (the third
    // level's restart); the HUD and the background stay.
    void replaceController();

protected:
    // Sets the level's current-instance pointer; called before the HUD exists.
    virtual void registerInstance() = 0;
    virtual const char* spriteSheet() const = 0;
    // The HUD comes first so that its own pointer is set before the controller asks for it.
    virtual eng::Node* createHud() = 0;
    virtual int backgroundZ() const = 0;
    virtual eng::Node* createController() = 0;
    // The loop that plays through the level (play/Sounds.h), but for its bosses.
    virtual const eng::MusicLoop& levelMusic() const = 0;
};
