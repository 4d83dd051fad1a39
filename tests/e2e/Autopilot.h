// Autopilot: plays a level headless through real input only. Each frame it reads the scene
// tree and answers with touches: taps through dialogues and overlays, steers the hero by
// dragging (a finger goes down, moves by the wanted displacement and lifts within a frame),
// keeps out of the way of what would hit him, and calls Rok father when it pays: on the first
// level's wall, on the software boss's escorts. In the third level it catches the copy boss's
// right answers until its bullets turn right, and fetches every item. With
// Controls::Keys it uses the keyboard alone: Enter on the home screen's focused button, Space
// through dialogues, the back key to close the notebook, X for the whistle, and the arrows
// held towards where the hero should be. In the second level it also shoots only what may be
// shot: the minions that wear the elective boss down and the CET-4 guards in their order (or,
// asked to, breaks that order on purpose).
#pragma once

#include "engine/Engine.h"
#include "platform/HeadlessRun.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

class Autopilot {
public:
    enum class Style {
        Careful,  // shoots, dodges, collects: plays to win
        Kamikaze, // rams every enemy it can reach
    };

    enum class Controls { Touch, Keys };

    explicit Autopilot(platform::HeadlessRun& run, Style style = Style::Careful,
                       Controls controls = Controls::Touch)
        : run_(run), style_(style), controls_(controls) {}

    // Decides, queues this frame's input and runs the frame.
    void playFrame();
    void setStyle(Style style) { style_ = style; }
    // The home screen's button it takes: "level1_70.png" (the default), "level2_70.png" or
    // "level3_70.png".
    void setHomeButton(std::string picture) { homeButton_ = std::move(picture); }
    // In the CET-4 exam, shoot the second guard first.
    void setBreakOrder(bool breakOrder) { breakOrder_ = breakOrder; }

    // Taps the enabled, visible button showing `picture`; false when there is none.
    bool tapButton(const std::string& picture);
    // What it did last, for failure messages.
    const std::string& lastAction() const { return lastAction_; }

private:
    void steer();
    // Whether the hero standing at `heroAt` stays clear, with the hero box of the level that runs.
    bool safeAt(eng::Vec2 heroAt, int horizon) const;
    // The safe place at height y nearest `wanted`, not too far from `now`; `now` when none is.
    eng::Vec2 safestNear(eng::Vec2 now, eng::Vec2 wanted, float y) const;
    // Whether `hit` stays clear of every threat moving on as it did last frame.
    bool clearOfThreats(const eng::Rect& hit, int horizon) const;
    void dragHeroBy(eng::Vec2 delta);
    // The frame's answer by keys alone; false when there is nothing to press.
    bool pressKeys();
    void rememberThreats();
    // The second level, when it runs (Autopilot2.cpp): its threats, and one frame of play.
    static std::vector<eng::Node*> secondLevelThreats();
    bool playSecondLevel();
    void steerSecondLevel();
    // The third level, when it runs (AutopilotThird.cpp).
    bool thirdRuns() const;
    bool playThird();
    void steerThird();

    std::string homeButton_ = "level1_70.png";
    bool breakOrder_ = false;
    std::vector<eng::Node*> threats_; // this frame's, remembered by rememberThreats()
    long frames_ = 0;                 // frames played
    long cet4Since_ = -1;             // the frame the CET-4 guards started their sway
    int lastGhostState_ = 0;
    eng::Vec2 ghostCharge_; // where the ghost's last charge ends

    platform::HeadlessRun& run_;
    Style style_;
    Controls controls_;
    int wait_ = 0;                                   // frames to let a tap land before acting again
    std::map<const eng::Node*, eng::Vec2> lastSeen_; // threat positions one frame ago
    std::map<const eng::Node*, eng::Vec2> velocity_; // per frame
    // Last frame's threats, held so that no new node takes the address of one in lastSeen_
    // and inherits its position (a release build reuses freed memory at once, a sanitized one
    // does not, and the two runs would part).
    std::vector<eng::RefPtr<eng::Node>> heldThreats_;
    std::string lastAction_;
};

// The scene's enabled button showing `picture` (normal state), or null.
eng::ImageButton* findButton(eng::Node* root, const std::string& picture);

} // namespace e2e
