// Texture2D: decoded pixels (an ARGB8888 SDL_Surface) of one picture or sheet, with its size
// in pixels, which are design points at our asset scale. Never without pixels (but for the
// sized ones that runs drawing nothing load): what cannot be loaded becomes the placeholder. A
// renderer makes its own copy on the GPU when it first draws it and drops that copy when the
// texture goes.
#pragma once

#include "engine/assets/AlphaRuns.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Texture2D : public Ref {
public:
    // Takes over an SDL_Surface (as void*, so that game code never sees SDL). Null makes the
    // placeholder picture.
    static Texture2D* createWithSurface(void* surface, const std::string& name);
    static Texture2D* createPlaceholder(const std::string& name, int width = 48, int height = 48);
    // One opaque white pixel, for shapes the engine draws itself tinted (a focus outline).
    static Texture2D* createWhite(const std::string& name);
    // Decodes a PNG file's bytes; null with the reason in `whyNot` when the data is not a PNG,
    // is broken, or is over the caps below (refused before anything is decoded).
    static Texture2D* createWithPngData(const std::vector<std::uint8_t>& bytes,
                                        const std::string& name, std::string& whyNot);
    // The same checks, but only the size is kept: a texture without pixels, for runs that
    // draw nothing (the null renderer). Renderers that need pixels skip it.
    static Texture2D* createSizedFromPngData(const std::vector<std::uint8_t>& bytes,
                                             const std::string& name, std::string& whyNot);
    // The longest side of a picture, a frame or a placeholder.
    static constexpr int kMaxSide = 8192;
    // The most a picture may take decoded: over six times our biggest (the 540 x 1126
    // background, 2.4 MB), far below what a forged header could ask for (an 8192 x 8192 PNG
    // of 255 KB decodes to 256 MB). Checked from the header, before anything is decoded.
    static constexpr std::uint64_t kMaxPictureBytes = 16u << 20;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size((float)width_, (float)height_); }
    const std::string& getName() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }
    // No pixel is translucent: a renderer may copy it without blending.
    bool isOpaque() const { return opaque_; }
    // The SDL_Surface, for renderers and the software path.
    void* surface() const { return surface_; }
    // Where the pixels are clear, solid or translucent, row by row; empty for the pictures the
    // engine makes itself (all opaque) and for the sized ones.
    const AlphaRuns& alphaRuns() const { return alphaRuns_; }
    // A number no other texture of this process has had (an address may be reused): what a
    // renderer keeps to know a picture again without holding it.
    std::uint64_t serial() const { return serial_; }

    // A renderer's copy of the texture and how to free it.
    void* backendHandle = nullptr;
    const void* backendOwner = nullptr;
    std::function<void(void*)> backendFree;

protected:
    Texture2D() = default;
    struct PngSize {
        int width, height;
    };
    // The size a PNG file's header gives, once the caps and every chunk's checksum pass.
    static std::optional<PngSize> readPngHeader(const std::vector<std::uint8_t>& bytes,
                                                std::string& whyNot);
    ~Texture2D() override;

private:
    void* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
    bool placeholder_ = false;
    bool opaque_ = false;
    AlphaRuns alphaRuns_;
    std::uint64_t serial_ = nextSerial();
    static std::uint64_t nextSerial();
};

} // namespace eng
