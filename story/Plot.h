// Plot: the dialogue player of the first and third level. When the dialogue ends it resumes
// its parent's child with tag 1, the level's logic layer that was paused for it.
#pragma once

#include "story/PlotPlayer.h"

class Plot : public PlotPlayer {
public:
    // Takes over `script` (heap lines in a heap list) and shows its first line at once.
    static Plot* creatPlot(PlotScript* script);

    void runPlot() { showNextLine(); }
    void quitPlot() { endDialogue(); }

    using PlotPlayer::init;
    bool init(PlotScript* script) { return initWithScript(script); }

protected:
    void wakeLevel(eng::Node* parent) override;
    std::string wrapText(const std::string& text) const override;
};

// Cuts the text after every 27 bytes, each cut ending in "-\n".
std::string getShowWord(const std::string& text);
