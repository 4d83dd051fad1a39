#include "story/PlotItem.h"

#include <utility>

PlotItem::PlotItem(int speaker, int portrait, std::string text)
    : speaker(speaker), portrait(portrait), text(std::move(text)) {}
