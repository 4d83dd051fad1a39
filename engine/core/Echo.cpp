/*
 * Quotes text for messages, cutting long values by bytes at the end or the start and shifting the
 * cut to a character boundary.
 */
#include "engine/core/Echo.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr std::string_view kEllipsis = "\xe2\x80\xa6"; // …

bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

std::string inQuotes(std::string_view text) {
    return "'" + printable(text) + "'";
}

} // namespace

std::string echoed(std::string_view value) {
    if (value.size() <= kEchoedBytes)
        return inQuotes(value);
    std::size_t cut = kEchoedBytes;
    // value[cut] is the first byte dropped: if a three-byte character starts at 39, cut steps from
    // 40 to 39 and the character goes whole.
    while (cut > 0 && continuesCharacter(value[cut]))
        --cut;
    return inQuotes(std::string(value.substr(0, cut)) + std::string(kEllipsis));
}

std::string echoedPath(std::string_view path) {
    if (path.size() <= kEchoedBytes)
        return inQuotes(path);
    std::size_t from = path.size() - kEchoedBytes;
    while (from < path.size() && continuesCharacter(path[from]))
        ++from;
    return inQuotes(std::string(kEllipsis) + std::string(path.substr(from)));
}

} // namespace eng
