#include "story/Plot.h"

#include "story/TextWrap.h"

Plot* Plot::creatPlot(PlotScript* script) {
    return eng::createAndInit<Plot>(script);
}

void Plot::wakeLevel(eng::Node* parent) {
    // The level's logic layer is its root's child with tag 1, paused for the dialogue.
    if (!parent)
        return;
    if (eng::Node* logic = parent->getChildByTag(1))
        logic->resume();
}

std::string Plot::wrapText(const std::string& text) const {
    return getShowWord(text);
}

std::string getShowWord(const std::string& text) {
    return wrapEveryBytes(text, 27);
}
