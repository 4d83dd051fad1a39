// Picture files: the PNG checks in front of the decoder, the decoder and the conversion to
// the renderers' pixel format.
#include "FuzzAssets.h"

#include "engine/assets/Texture2D.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string whyNot;
    eng::Texture2D* texture = eng::Texture2D::createWithPngData(bytes, "fuzz.png", whyNot);
    // Either pixels of the size the header claims, or a reason.
    if (texture && (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0 ||
                    texture->getPixelsWide() > eng::Texture2D::kMaxSide || !texture->surface()))
        std::abort();
    if (!texture && whyNot.empty())
        std::abort();
    fuzzing::resetCaches();
    return 0;
}
