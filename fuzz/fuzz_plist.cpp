// Sprite sheets as the game loads them: the property-list reader, the sheet reader and the
// frame cache that checks each frame against the texture. The scratch folder holds a small
// real texture, "sheet.png", so inputs that name it get as far as the rectangle checks.
#include "FuzzAssets.h"

#include "engine/assets/Plist.h"
#include "engine/assets/SpriteSheet.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

void writeSheetTexture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xff336699u);
    IMG_SavePNG(surface, (fuzzing::scratchFolder() + "/sheet.png").c_str());
    SDL_FreeSurface(surface);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (writeSheetTexture(), true);
    (void)ready;
    const std::string xml(reinterpret_cast<const char*>(data), size);

    eng::plist::Value root;
    std::string whyNot;
    eng::plist::parse(xml, root, whyNot);

    eng::SheetData sheet;
    if (eng::parseSpriteSheet(xml, sheet, whyNot)) {
        eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
        frames.addSpriteFramesWithData("fuzz.plist", xml);
        for (const eng::SheetFrame& frame : sheet.frames)
            frames.getSpriteFrameOrPlaceholder(frame.name);
    }
    fuzzing::resetCaches();
    return 0;
}
