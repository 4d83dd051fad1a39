// Fonts that may not be fonts: the input is written as the asset folder's only font file and
// a label's text is rendered with it. No system fallback, so a bad file ends in the boxes.
#include "FuzzAssets.h"

#include "engine/scene/Label.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::FontCache& fonts = eng::FontCache::getInstance();
    static const bool ready = (fonts.setSystemFallbacks({}), true);
    (void)ready;
    fuzzing::writeFile("f.ttf", data, size);
    fonts.clear();
    fonts.renderText("Tam 42\nIQ", "f.ttf", 30, eng::TextHAlignment::Center);
    fuzzing::resetCaches();
    return 0;
}
