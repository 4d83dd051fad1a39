/*
 * Constructor and destructor keep one file-wide count in step; with copying deleted, no line goes
 * uncounted.
 */
#include "story/PlotItem.h"

#include <utility>

namespace {

long liveLines = 0;

} // namespace

PlotItem::PlotItem(int speaker, int portrait, std::string text)
    : speaker(speaker), portrait(portrait), text(std::move(text)) {
    ++liveLines;
}

PlotItem::~PlotItem() {
    --liveLines;
}

long PlotItem::liveCount() {
    return liveLines;
}
