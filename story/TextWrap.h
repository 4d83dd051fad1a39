// Byte-count wrapping for the TTF labels of dialogues and notebook pages: the text is cut after
// every `width` bytes, wherever that falls, and each cut ends in "-\n". Texts of `width` bytes
// or less come back unchanged.
#pragma once

#include <cstddef>
#include <string>

std::string wrapEveryBytes(const std::string& text, std::size_t width);
