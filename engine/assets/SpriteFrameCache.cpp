// SpriteFrameCache: frames by name from property-list sheets.
//
// A frame name loaded again (another level's sheet has its own "hero1.png") replaces the
// old frame, so each level shows its own pictures; sprites keep the frame they hold. When a
// sheet's texture cannot be loaded its frames still go in, showing the placeholder at their
// original size, so sprites keep the sizes the game's collisions depend on.
#include "engine/assets/SpriteFrameCache.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr std::size_t kMaxSheetBytes = 16u << 20;

// Swaps the sheet's extension for .png: "sheets/a.plist" gives "sheets/a.png". A dot before the
// last slash belongs to a folder, so "v1.2/hero" has no extension to replace and becomes
// "v1.2/hero.png".
std::string defaultTextureName(const std::string& plistName) {
    std::size_t dot = plistName.rfind('.');
    std::size_t slash = plistName.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return plistName + ".png";
    return plistName.substr(0, dot) + ".png";
}

// Edges are inclusive: on a texture 64 pixels wide, a rectangle ending at exactly 64 fits.
bool insideTexture(const Rect& rect, const Texture2D& texture) {
    return rect.getMaxX() <= (float)texture.getPixelsWide() &&
           rect.getMaxY() <= (float)texture.getPixelsHigh();
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    FileSystem& files = FileSystem::getInstance();
    std::optional<std::vector<std::uint8_t>> bytes = files.readFile(plistName, kMaxSheetBytes);
    if (!bytes) {
        logOnce("assets", plistName, "cannot read sheet '%s': %s", plistName.c_str(),
                files.whyNotRead(plistName));
        return false;
    }
    return addSpriteFramesWithData(plistName, std::string(bytes->begin(), bytes->end()));
}

// True means the sheet was parsed and its real texture is in use. False does not mean that nothing
// was added: with a placeholder texture the frames are stored all the same. True does not promise
// every frame either, since those outside the texture are skipped.
bool SpriteFrameCache::addSpriteFramesWithData(const std::string& plistName,
                                               const std::string& xml) {
    SheetData sheet;
    std::string whyNot;
    if (!parseSpriteSheet(xml, sheet, whyNot)) {
        logOnce("assets", plistName, "cannot use sheet '%s': %s", plistName.c_str(),
                whyNot.c_str());
        return false;
    }
    // These problems don't stop the load. Each is logged under a key of its own, so that one
    // doesn't silence another from the same sheet.
    for (const std::string& problem : sheet.problems)
        logOnce("assets", plistName + "\n" + problem, "sheet '%s': %s", plistName.c_str(),
                problem.c_str());

    std::string wanted =
        sheet.textureFileName.empty() ? defaultTextureName(plistName) : sheet.textureFileName;
    // A texture named in the sheet is relative to the sheet's folder and must be resolved. The
    // default name already carries that folder, so resolving it too would turn "sheets/a.png" into
    // "sheets/sheets/a.png".
    std::optional<std::string> textureName = sheet.textureFileName.empty()
                                                 ? std::optional(wanted)
                                                 : FileSystem::siblingName(plistName, wanted);
    Texture2D* texture = nullptr;
    if (!textureName) {
        logOnce("assets", plistName, "sheet '%s': texture '%s' is outside the asset folder",
                plistName.c_str(), wanted.c_str());
        texture = Texture2D::createPlaceholder(wanted);
    } else {
        texture = TextureCache::getInstance().addImage(*textureName);
    }

    // Covers both ways to a placeholder: a texture name that was refused above, and an image that
    // addImage could not supply.
    bool usable = !texture->isPlaceholder();
    for (const SheetFrame& frame : sheet.frames) {
        if (!usable) {
            // The sheet's rectangles and trim offsets describe the absent picture, so each frame
            // shows the whole placeholder, with no offset. If the sheet gives no positive source
            // size, create() falls back to the placeholder's own size.
            Rect whole(0, 0, (float)texture->getPixelsWide(), (float)texture->getPixelsHigh());
            frames_[frame.name] =
                SpriteFrame::create(texture, whole, frame.name, Vec2(), frame.sourceSize);
            continue;
        }
        if (!insideTexture(frame.rect, *texture)) {
            logOnce("assets", plistName + "\n" + frame.name,
                    "sheet '%s': frame '%s' skipped: rectangle outside the %dx%d texture",
                    plistName.c_str(), frame.name.c_str(), texture->getPixelsWide(),
                    texture->getPixelsHigh());
            // A frame of this name from an earlier sheet stays in the cache, because nothing
            // overwrites it.
            continue;
        }
        frames_[frame.name] =
            SpriteFrame::create(texture, frame.rect, frame.name, frame.offset, frame.sourceSize);
    }
    return usable;
}

// The pointer is borrowed from the cache. A caller that keeps it must hold its own reference, or
// removing or replacing the frame can leave it dangling.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found != frames_.end())
        return found->second.get();
    logOnce("assets", "frame\n" + name, "no sprite frame named '%s' in the loaded sheets",
            name.c_str());
    return nullptr;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameOrPlaceholder(const std::string& name) {
    if (SpriteFrame* frame = getSpriteFrameByName(name))
        return frame;
    // Kept under its name so that asking again every frame neither allocates nor logs.
    SpriteFrame* placeholder =
        SpriteFrame::createWithTexture(Texture2D::createPlaceholder(name), name);
    // A sheet loaded later with this name overwrites the placeholder, but whoever already holds
    // the placeholder goes on showing it.
    frames_[name] = placeholder;
    return placeholder;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 means that the map's own reference is the last one. Placeholders stored for
    // unknown names go the same way once nobody holds them.
    std::erase_if(frames_, [](const auto& kv) { return kv.second->getReferenceCount() == 1; });
}

void SpriteFrameCache::removeSpriteFrames() {
    // Drops only the cache's references; frames held elsewhere live on, along with their textures.
    frames_.clear();
}

} // namespace eng
