// AssetFolder: a throw-away asset folder for one test. It becomes the FileSystem's root and,
// when the test ends, the caches are emptied, the pool drained and the folder removed.
#pragma once

#include "engine/assets/AssetCaches.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/AutoreleasePool.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace tamtest {

// ARGB, as the engine keeps pixels.
using PixelFn = std::function<std::uint32_t(int x, int y)>;

// Encodes a w x h picture in memory, asking the function for each pixel. The buffer is a fixed 1
// MiB and does not grow, so the encoded picture has to fit in it.
inline std::vector<std::uint8_t> pngBytes(int w, int h, const PixelFn& pixel) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The pitch is in bytes and may include padding, so it is divided by 4 to step through 32-bit
    // pixels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = pixel(x, y);
    std::vector<std::uint8_t> bytes(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), (int)bytes.size());
    // The final 0 leaves the stream open, because its position is needed next to learn how many
    // bytes were written.
    IMG_SavePNG_RW(surface, out, 0);
    bytes.resize((std::size_t)SDL_RWtell(out));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

inline PixelFn solid(std::uint32_t argb) {
    return [argb](int, int) { return argb; };
}

class AssetFolder {
public:
    AssetFolder() {
        // The process id keeps parallel test runs apart, and the counter keeps apart several
        // folders within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("tam-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(root_);
        previous_ = eng::FileSystem::getInstance().getAssetRoot();
        eng::FileSystem::getInstance().setAssetRoot(root_.string());
    }
    // The caches are emptied while the folder and its root are still in place; then the earlier
    // root returns and the files go.
    ~AssetFolder() {
        eng::clearAssetCaches();
        eng::FileSystem::getInstance().setAssetRoot(previous_);
        std::error_code ignored;
        // The error_code form reports failure without throwing, since an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(root_, ignored);
    }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::filesystem::path path = root_ / name;
        // Lets a name contain subfolders that do not exist yet.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read at once. An existing file is replaced.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    }
    void write(const std::string& name, const std::string& text) const {
        write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    void writePng(const std::string& name, int w, int h, const PixelFn& pixel) const {
        write(name, pngBytes(w, h, pixel));
    }
    const std::filesystem::path& root() const { return root_; }

private:
    static int& counter() {
        static int next = 0;
        return next;
    }
    std::filesystem::path root_;
    std::string previous_;
};

// Pixel of a surface as 0xRRGGBB (alpha ignored).
inline std::uint32_t rgbAt(SDL_Surface* surface, int x, int y) {
    std::uint8_t r, g, b, a;
    // SDL requires some surfaces to be locked before their pixels are read directly.
    SDL_LockSurface(surface);
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + (std::size_t)y * surface->pitch;
    std::uint32_t value = 0;
    // Only as many bytes as the format uses are copied; the rest of value stays zero from its
    // initialisation. The coordinates are not checked and must lie inside the surface.
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return (std::uint32_t)r << 16 | (std::uint32_t)g << 8 | b;
}

} // namespace tamtest
