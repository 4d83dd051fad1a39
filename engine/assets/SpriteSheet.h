// SpriteSheet: reads the frames of a property-list sprite sheet without loading its texture.
//
// Understands the usual sheet keys: frame/offset/rotated/sourceColorRect/sourceSize (formats 1
// and 2), textureRect/spriteOffset/spriteSourceSize/textureRotated (format 3) and the numeric
// x/y/width/height/offsetX/offsetY/originalWidth/originalHeight (format 0), plus the metadata's
// textureFileName and size. A frame that cannot be shown as stored (bad rectangle, sizes out of
// range, rotated) is left out and described in `problems`; the valid ones are kept.
#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

struct SheetFrame {
    std::string name;
    Rect rect;       // texture pixels, origin top left; positive size
    Vec2 offset;     // trimmed centre minus original centre, y up
    Size sourceSize; // untrimmed size, at least rect's size
};

struct SheetData {
    std::vector<SheetFrame> frames;
    std::string textureFileName; // as written in the metadata; empty when absent
    std::optional<Size> size;    // the texture size the metadata claims
    std::vector<std::string> problems;
};

// False with a reason when the document is no sheet at all (not XML, not a plist, no frames
// dictionary).
bool parseSpriteSheet(const std::string& xml, SheetData& sheet, std::string& whyNot);

// "{x,y}" -> 2 numbers, "{{x,y},{w,h}}" -> 4; nullopt when the text has any other shape.
std::optional<std::vector<float>> parseBraces(const std::string& text, std::size_t count);

} // namespace eng
