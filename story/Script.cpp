/*
 * Copies constant dialogue lines into heap plot items, then hangs the dialogue built from them on
 * the root rather than on the level, which it pauses last.
 */
#include "story/Script.h"

#include "story/Plot.h"

namespace {

constexpr int kPlotZ = 20;

} // namespace

PlotScript* buildPlotScript(const Script& dialogue) {
    auto* script = new PlotScript;
    for (std::size_t i = 0; i < dialogue.count; ++i) {
        const ScriptLine& line = dialogue.lines[i];
        script->push_back(new PlotItem(line.speaker, line.portrait, line.text));
    }
    return script;
}

void showDialogue(eng::Node* root, eng::Node* level, const Script& dialogue) {
    root->addChild(Plot::creatPlot(buildPlotScript(dialogue)), kPlotZ);
    level->pause();
}
