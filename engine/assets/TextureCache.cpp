// TextureCache: loads each picture once and keeps it until a purge.
//
// A name that cannot be loaded is cached as its placeholder too, so a missing picture asked
// for every frame costs one failed read and one stderr line, not one per frame.
#include "engine/assets/TextureCache.h"

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Larger than any sheet we ship; a bigger file is refused before it is read.
constexpr std::size_t kMaxPictureBytes = 64u << 20;

Texture2D* load(const std::string& name, bool sizesOnly) {
    FileSystem& files = FileSystem::getInstance();
    std::optional<std::vector<std::uint8_t>> bytes = files.readFile(name, kMaxPictureBytes);
    if (!bytes) {
        logOnce("assets", name, "cannot read picture '%s': %s", name.c_str(),
                files.whyNotRead(name));
        return Texture2D::createPlaceholder(name);
    }
    std::string whyNot;
    if (Texture2D* texture = sizesOnly ? Texture2D::createSizedFromPngData(*bytes, name, whyNot)
                                       : Texture2D::createWithPngData(*bytes, name, whyNot))
        return texture;
    logOnce("assets", name, "cannot load picture '%s': %s", name.c_str(), whyNot.c_str());
    return Texture2D::createPlaceholder(name);
}

} // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    auto found = textures_.find(name);
    if (found != textures_.end())
        return found->second.get();
    Texture2D* texture = load(name, sizesOnly_);
    textures_.emplace(name, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeUnusedTextures() {
    // One reference is ours; a texture still waiting in the autorelease pool counts as used
    // until the pool lets go of it.
    std::erase_if(textures_, [](const auto& kv) { return kv.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

} // namespace eng
