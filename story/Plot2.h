// Plot2: the dialogue player of the second level. When the dialogue ends it tells the level
// layer it was added to that the dialogue is over, then resumes that layer.
#pragma once

#include "story/PlotPlayer.h"

// What the second level's layer offers its dialogue player.
class Plot2Host {
public:
    virtual void setPlot2IsOver(bool over) = 0;

protected:
    ~Plot2Host() = default;
};

class Plot2 : public PlotPlayer {
public:
    // Takes over `script` (heap lines in a heap list) and shows its first line at once.
    static Plot2* creatPlot2(PlotScript* script);

    void runPlot2() { showNextLine(); }
    void quitPlot2() { endDialogue(); }

    using PlotPlayer::init;
    bool init(PlotScript* script) { return initWithScript(script); }

protected:
    void wakeLevel(eng::Node* parent) override;
    std::string wrapText(const std::string& text) const override;
};

// Cuts the text after every 27 bytes, each cut ending in "-\n" (as getShowWord).
std::string getShowWord2(const std::string& text);
