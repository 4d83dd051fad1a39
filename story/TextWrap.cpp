#include "story/TextWrap.h"

std::string wrapEveryBytes(const std::string& text, std::size_t width) {
    if (width == 0 || text.size() <= width)
        return text;
    std::string out = text;
    const std::size_t cuts = text.size() / width;
    // Each earlier cut has added two bytes, hence the stride of width + 2.
    for (std::size_t i = 1; i <= cuts; ++i)
        out.insert((width + 2) * i - 2, "-\n");
    return out;
}
