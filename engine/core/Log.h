// One line on stderr, tagged by subsystem: "assets: cannot read 'x.png': not found".
// The engine logs bad data it replaced with something safe; the game itself never logs.
#pragma once

#include <string>
#include <string_view>

namespace eng {

void logLine(std::string_view tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Like logLine, but says a given (tag, key) only once per process: a missing picture that is
// asked for every frame is reported once.
void logOnce(std::string_view tag, std::string_view key, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));

// `text` with its control characters (line feeds, terminal escape codes) written as \xNN, as
// every log line is: for messages that quote bytes of hostile files.
std::string printable(std::string_view text);

} // namespace eng
