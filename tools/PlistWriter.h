// PlistWriter: the XML property list (format 2) that describes a packed sprite sheet.
//
// Frames are never trimmed or rotated: each frame's rectangle is its whole picture, so the
// sprite's size (and with it every bounding box the game collides with) is the drawn size.
#pragma once

#include "SheetPacker.h"

#include <string>

namespace assetc {

std::string sheetPlist(const PackedSheet& sheet, const std::string& textureFileName);

} // namespace assetc
