// Echo: a value of the user's or of a file as a message quotes it, in one form everywhere:
// between single quotes, control bytes escaped (printable()), and cut to kEchoedBytes with "…",
// so that a terminal escape code never reaches the terminal and a 100 KB argument gives a short
// message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

inline constexpr std::size_t kEchoedBytes = 40;

// 'value', or its first kEchoedBytes bytes and "…" (never inside a UTF-8 character).
std::string echoed(std::string_view value);
// The same for a file's path, cut at its start instead: "…" and the last kEchoedBytes bytes,
// where its own name is.
std::string echoedPath(std::string_view path);

} // namespace eng
