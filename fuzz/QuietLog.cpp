// The engine's log for the fuzz targets: counts lines instead of printing them. The gcc
// regression test feeds the same inputs through the real log and checks what it prints.
#include "engine/core/Log.h"

namespace eng {

long fuzzLogLines = 0;

void logLine(std::string_view, const char*, ...) {
    ++fuzzLogLines;
}

void logOnce(std::string_view, std::string_view, const char*, ...) {
    ++fuzzLogLines;
}

} // namespace eng
