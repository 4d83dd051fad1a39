// TextureCache: pictures by asset name, loaded once. A picture that is missing or corrupt is
// reported once on stderr and replaced by a placeholder texture (magenta and black checks),
// so the game goes on.
#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/core/RefPtr.h"

#include <map>
#include <string>

namespace eng {

class TextureCache {
public:
    static TextureCache& getInstance();

    // Never null.
    Texture2D* addImage(const std::string& name);
    Texture2D* getTextureForKey(const std::string& name) const;
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }
    // While on, pictures are read for their size only (header, caps and every chunk's checksum
    // checked, nothing decoded): for runs whose every frame goes to a renderer without pixels.
    // Pixel data that is broken under whole checksums (only a forged file) goes unnoticed then.
    // Set it before anything loads.
    void setSizesOnly(bool sizesOnly) { sizesOnly_ = sizesOnly; }

private:
    bool sizesOnly_ = false;
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace eng
