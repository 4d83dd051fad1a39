// TextLines: what the desktop's small hand-edited text files (the settings, the user-dirs file)
// share when they are read line by line.
#pragma once

#include <string_view>

namespace platform {

// `s` without the spaces and tabs around it, nor the carriage return of a line ending in CRLF.
inline std::string_view trimLine(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace platform
