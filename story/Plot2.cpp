#include "story/Plot2.h"

#include "story/TextWrap.h"

Plot2* Plot2::creatPlot2(PlotScript* script) {
    return eng::createAndInit<Plot2>(script);
}

void Plot2::wakeLevel(eng::Node* parent) {
    // The second level pauses its own layer for the dialogue; its stage timer reads the flag.
    if (!parent)
        return;
    if (auto* host = dynamic_cast<Plot2Host*>(parent))
        host->setPlot2IsOver(true);
    parent->resume();
}

std::string Plot2::wrapText(const std::string& text) const {
    return getShowWord2(text);
}

std::string getShowWord2(const std::string& text) {
    return wrapEveryBytes(text, 27);
}
