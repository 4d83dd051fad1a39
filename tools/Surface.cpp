// Surface: PNG in and out for the asset compiler.
#include "Surface.h"

#include <SDL_image.h>

#include <cstdio>

namespace assetc {

SurfacePtr makeSurface(int width, int height) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        std::fprintf(stderr, "assetc: cannot make a %dx%d picture: %s\n", width, height,
                     SDL_GetError());
        return nullptr;
    }
    // All-zero pixels are transparent black.
    SDL_FillRect(surface.get(), nullptr, 0);
    // SDL turns blending on for surfaces with alpha; off, a blit copies alpha instead of mixing
    // it.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    return surface;
}

SurfacePtr loadPng(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        std::fprintf(stderr, "assetc: cannot read %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    // A PNG may load as palette or 24-bit pixels, so it is converted; the loaded surface is freed
    // on return.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
        std::fprintf(stderr, "assetc: cannot convert %s: %s\n", path.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_NONE);
    return converted;
}

bool savePng(SDL_Surface* surface, const std::string& path) {
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        std::fprintf(stderr, "assetc: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

void copyInto(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    SDL_Rect place{x, y, source->w, source->h};
    // Set here too, because the source may have been left blending; the setting stays on the
    // source afterwards.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, target, &place);
}

std::string baseName(const std::string& path) {
    // Only a forward slash separates folders; a path without one comes back whole.
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace assetc
