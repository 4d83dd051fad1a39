/*
 * Wraps lines at 27 bytes and, at the end, resumes only the child with the controller tag; a
 * parent without one is left as it is.
 */
#include "story/Plot.h"

#include "play/PhaseRoot.h"
#include "story/TextWrap.h"

Plot* Plot::creatPlot(PlotScript* script) {
    return eng::createAndInit<Plot>(script);
}

void Plot::wakeLevel(eng::Node* parent) {
    // The level's logic layer, paused for the dialogue.
    if (!parent)
        return;
    if (eng::Node* logic = parent->getChildByTag(PhaseRoot::kControllerTag))
        logic->resume();
}

std::string Plot::wrapText(const std::string& text) const {
    return getShowWord(text);
}

std::string getShowWord(const std::string& text) {
    return wrapEveryBytes(text, 27);
}
