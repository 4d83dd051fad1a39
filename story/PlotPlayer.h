// PlotPlayer: the dialogue player shared by every level. Shows a script one line at a time over
// the frozen level (speech frame, the speaker's portrait sliding in, the wrapped text), one touch
// per line, and after the last line frees the script, wakes the level and removes itself.
//
// Owns the script handed to it: the lines and the list are freed when the dialogue ends or, if
// the player goes with its scene first, by its destructor. An empty script ends the dialogue on
// the player's first frame on stage, so the level is woken even then.
#pragma once

#include "engine/Engine.h"
#include "story/PlotItem.h"

#include <cstdint>

class PlotPlayer : public eng::Layer {
public:
    ~PlotPlayer() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onEnter() override;
    void describeFields(eng::Fields& out) const override;

protected:
    bool initWithScript(PlotScript* script);

    // Shows the next line, or ends the dialogue after the last one.
    void showNextLine();
    // Frees the script, wakes the level and leaves the parent. Touches nothing of `this` after
    // it has left its parent.
    void endDialogue();

    // What the level needs to run again; `parent` is the node the player was added to (null
    // when it never was).
    virtual void wakeLevel(eng::Node* parent) = 0;
    virtual std::string wrapText(const std::string& text) const = 0;

private:
    void freeScript();
    void endOnFirstFrame(float dt);

    PlotScript* script = nullptr;              // owned; null once the dialogue has ended
    int index = 0;                             // lines shown so far = index of the next line
    eng::Sprite* portrait = nullptr;           // child while a line is shown, else null
    eng::Sprite* frame = nullptr;              // the speech frame, a child until the end
    eng::Label* text = nullptr;                // child while a line is shown, else null
    int lastSpeaker = -1;                      // -1 so that the first line always slides in
    std::uint64_t lastTouchFrame = UINT64_MAX; // several fingers in one frame advance once
};
