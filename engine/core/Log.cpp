// Log: tagged lines on stderr; logOnce remembers what it has said.
//
// A report is always one line: messages quote bytes of hostile files, so control characters
// in them (line feeds, terminal escape codes) are written as \xNN.
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace eng {

std::string printable(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out;
}

namespace {

void vlog(std::string_view tag, const char* fmt, va_list args) {
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(tag.size()), tag.data(),
                 printable(buffer).c_str());
}

} // namespace

void logLine(std::string_view tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vlog(tag, fmt, args);
    va_end(args);
}

void logOnce(std::string_view tag, std::string_view key, const char* fmt, ...) {
    static std::mutex mutex;
    static std::set<std::string> said;
    std::string id(tag);
    id.push_back('\0'); // tags and keys cannot run into each other
    id.append(key);
    {
        std::lock_guard lock(mutex);
        if (!said.insert(std::move(id)).second)
            return;
    }
    va_list args;
    va_start(args, fmt);
    vlog(tag, fmt, args);
    va_end(args);
}

} // namespace eng
