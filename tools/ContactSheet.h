// ContactSheet: preview.png, every picture of the game at its real size on a checkerboard (so
// transparency shows) with its name under it, in the order given, rows left to right.
#pragma once

#include <string>
#include <vector>

namespace assetc {

// False (reported on stderr) when a picture or the font cannot be read or the sheet not written.
bool writeContactSheet(const std::vector<std::string>& pictures, const std::string& fontPath,
                       const std::string& outPath);

} // namespace assetc
