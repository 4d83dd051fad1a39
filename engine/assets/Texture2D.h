// Texture2D: decoded pixels (an ARGB8888 SDL_Surface) of one picture or sheet, with its size
// in pixels, which are design points at our asset scale. Never without pixels: what cannot be
// loaded becomes the placeholder. A renderer makes its own copy on the GPU when it first
// draws it and drops that copy when the texture goes.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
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
    // is broken, or is larger than kMaxSide a side.
    static Texture2D* createWithPngData(const std::vector<std::uint8_t>& bytes,
                                        const std::string& name, std::string& whyNot);
    static constexpr int kMaxSide = 8192;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size((float)width_, (float)height_); }
    const std::string& getName() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }
    // No pixel is translucent: a renderer may copy it without blending.
    bool isOpaque() const { return opaque_; }
    // The SDL_Surface, for renderers and the software path.
    void* surface() const { return surface_; }

    // A renderer's copy of the texture and how to free it.
    void* backendHandle = nullptr;
    const void* backendOwner = nullptr;
    std::function<void(void*)> backendFree;

protected:
    Texture2D() = default;
    ~Texture2D() override;

private:
    void* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
    bool placeholder_ = false;
    bool opaque_ = false;
};

} // namespace eng
