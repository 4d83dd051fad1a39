// OutputFile: writes that fail loudly. Every write, flush and close is checked, so a full disk
// or a closed pipe is an error with its reason instead of a file that silently came out short.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace eng {

// Creates or truncates `path` and writes `bytes` to it; false with the reason in `why`
// ("No space left on device") when opening, a write or the close fails.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& why);

// Writes `bytes` to an open stream and flushes it; false with the reason in `why`.
bool writeAndFlush(std::FILE* file, std::string_view bytes, std::string& why);

} // namespace eng
