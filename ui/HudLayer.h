// HudLayer: the in-level head-up display every level shows: pause and notebook buttons at the
// top right, the whistle that calls Rok father at the bottom left with the calls left above it,
// and five IQ icons at the bottom right. Each level's HUD states only what differs: its
// current-instance pointer, its starting number of calls and its pause overlay; what the buttons
// do, the level says through the LevelControls it hands its HUD.
//
// Tags others rely on: the menu is child 0, the call count label child 10, IQ icons 1 to 5.
// Escape (the phone's back key) presses pause, X the whistle and N the notebook, while the menu
// is visible and enabled and no dialogue over the HUD takes the touches, as a tap would.
#pragma once

#include "engine/Engine.h"

class LevelControls;
class PemNote;

class HudLayer : public eng::Layer {
public:
    static constexpr int kMenuTag = 0;
    static constexpr int kCallCountTag = 10;

    bool init() override;

    // The level the buttons act on; set by the level as it makes its HUD.
    void setLevel(LevelControls* controls) { level = controls; }
    LevelControls* getLevel() const { return level; }

    // Icon k (1 to 5) is visible exactly when k <= blood.
    void setHeroBlood(int blood);
    void addCallRokCount();
    void setCallRokCount(int count);
    // Adds a new call count label; callers other than init remove the old one first.
    void setCallRokShow();

    void pauseCallback(eng::Ref* sender);
    void pemNoteCallback(eng::Ref* sender);
    void callRokCallback(eng::Ref* sender);

    int getCallRokCount() const { return callRokCount; }
    eng::Menu* getMenu() const;
    // The menu shown and enabled again: the pause and defeat overlays' resume and restart.
    void giveMenuBack();
    // The level is over (won or lost): the menu goes off and `overlay` comes on at zOrder.
    void showResult(eng::Node* overlay, int zOrder);
    // Opens the level's notebook, as its button does.
    void openNotebook();
    // The level's end of opening a notebook: build its pages, add it here, freeze the game.
    void showNotebook(PemNote* note, int zOrder);
    // Presses pause if the player could press it now: the game runs, the menu is visible and
    // enabled, and no dialogue, notebook or overlay lies over it. Returns whether it did.
    bool pauseIfPlaying();

    bool onKeyPressed(eng::KeyCode key) override;
    void describeFields(eng::Fields& out) const override;

protected:
    // Called right after the base layer is set up, before any child exists.
    virtual void registerInstance() = 0;
    virtual int startingCallRokCount() const = 0;
    // The level's pause overlay, over getLevel().
    virtual eng::Node* createPauseOverlay() = 0;

    int callRokCount = 0; // calls of Rok father left; only the HUD's own operations write it

private:
    void rebuildCallRokShow();
    // The menu's buttons answer a tap or a key now.
    bool buttonsAnswer() const;
    // A layer drawn above the HUD in the same parent takes every touch (a dialogue).
    bool coveredBySwallowingLayer() const;

    LevelControls* level = nullptr; // the level owns the HUD
};
