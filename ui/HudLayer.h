// HudLayer: the in-level head-up display every level shows: pause and notebook buttons at the
// top right, the whistle that calls Rok father at the bottom left with the calls left above it,
// and five IQ icons at the bottom right. Each level's HUD states only what differs: its
// current-instance pointer, its starting number of calls and what its three buttons do.
//
// Tags others rely on: the menu is child 0, the call count label child 10, IQ icons 1 to 5.
// Escape (the phone's back key) presses pause, X the whistle and N the notebook, while the menu
// is visible and enabled and no dialogue over the HUD takes the touches, as a tap would.
#pragma once

#include "engine/Engine.h"

class PemNote;

class HudLayer : public eng::Layer {
public:
    static constexpr int kMenuTag = 0;
    static constexpr int kCallCountTag = 10;

    bool init() override;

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
    // The level is over (won or lost): the menu goes off and `overlay` comes on at zOrder.
    void showResult(eng::Node* overlay, int zOrder);

    bool onKeyPressed(eng::KeyCode key) override;
    void describeFields(eng::Fields& out) const override;

protected:
    // Called right after the base layer is set up, before any child exists.
    virtual void registerInstance() = 0;
    virtual int startingCallRokCount() const = 0;
    // Pause: after the menu is disabled, before the director pauses.
    virtual void holdLevelInput() {}
    virtual eng::Node* createPauseOverlay() = 0;
    virtual void openNotebook() = 0;
    // The call of Rok father itself; the count and label are handled here.
    virtual void callRok() = 0;

    // The shared end of opening a notebook: build its pages, add it here, freeze the game.
    void showNotebook(PemNote* note, int zOrder);

    int callRokCount = 0; // calls of Rok father left; only the HUD's own operations write it

private:
    void rebuildCallRokShow();
    // A layer drawn above the HUD in the same parent takes every touch (a dialogue).
    bool coveredBySwallowingLayer() const;
};
