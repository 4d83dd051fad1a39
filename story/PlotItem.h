// PlotItem: one line of a story dialogue. Levels build scripts of these on the heap and hand
// them to a dialogue player, which owns and frees them from then on.
#pragma once

#include <string>
#include <vector>

class PlotItem {
public:
    PlotItem(int speaker, int portrait, std::string text);
    ~PlotItem();
    PlotItem(const PlotItem&) = delete;
    PlotItem& operator=(const PlotItem&) = delete;

    // Lines alive right now, so that tests can prove a dialogue frees its script.
    static long liveCount();

    int speaker;      // 1 = the hero (portrait on the left); anything else = the other speaker
    int portrait;     // the number in "tamzong%d.png" / "speakaside%d.png"
    std::string text; // unwrapped; the player inserts the line breaks
};

// A script: heap lines in speaking order, in a heap list; the player that takes it frees both.
using PlotScript = std::vector<PlotItem*>;
