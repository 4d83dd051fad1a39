// Texture2D: owns one SDL_Surface in ARGB8888, the format the software renderer blends
// fastest, whatever the file held.
//
// Every texture has a surface: a picture that cannot be had becomes the placeholder, so
// renderers and sprites never test for null pixels.
#include "engine/assets/Texture2D.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <string_view>

namespace eng {

namespace {

// Four bytes a pixel is assumed elsewhere too: alphaRunsOf divides the pitch by 4, the fill
// colours are written as 0xAARRGGBB words, and the PNG decoder is asked for the matching byte
// order. Changing this format means changing all of those.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Expects a surface already in kFormat. The pitch is in bytes and may include row padding, so
// dividing it by 4 gives the step between rows in pixels, which can be more than the width.
AlphaRuns alphaRunsOf(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    AlphaRuns runs = AlphaRuns::of(static_cast<const std::uint32_t*>(surface->pixels),
                                   surface->pitch / 4, surface->w, surface->h);
    SDL_UnlockSurface(surface);
    return runs;
}

// Each byte is widened before its shift, because a byte of 0x80 or more shifted by 24 would
// overflow a signed int. The bytes 00 00 02 1C give 2 * 256 + 28 = 540.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t)p[0] << 24 | (std::uint32_t)p[1] << 16 | (std::uint32_t)p[2] << 8 |
           (std::uint32_t)p[3];
}

// The CRC-32 that PNG uses, taken a byte at a time. The table holds the result of eight single-bit
// steps for every byte value and is built once, on the first call.
std::uint32_t crc32(const std::uint8_t* data, std::size_t length) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < length; ++i)
        c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Walks the chunks and checks their lengths and checksums, so that a truncated or damaged file
// is refused with our own message; the decoder would print its own lines on stderr.
bool checkChunks(const std::vector<std::uint8_t>& bytes, std::string& whyNot) {
    // Starts past the 8 signature bytes. The caller has already made sure of 33 bytes, and each
    // step below stays within the file, so `at` never passes the end and the unsigned subtractions
    // cannot wrap.
    std::size_t at = 8;
    bool sawData = false;
    for (bool first = true;; first = false) {
        // A chunk takes at least 12 bytes: length, type and checksum, 4 each. A file that ends
        // without IEND stops here too, with 0 bytes left.
        if (bytes.size() - at < 12) {
            whyNot = "truncated PNG";
            return false;
        }
        std::uint32_t length = bigEndian32(bytes.data() + at);
        const std::uint8_t* type = bytes.data() + at + 4;
        // Compared with what is left rather than added to `at`, so a huge length cannot overflow
        // the sum.
        if (length > bytes.size() - at - 12) {
            whyNot = "truncated PNG";
            return false;
        }
        std::string_view name(reinterpret_cast<const char*>(type), 4);
        // The checksum covers the type and the data but not the length, hence length + 4 bytes
        // from `type`; the stored value follows the data.
        if (crc32(type, length + 4) != bigEndian32(type + 4 + length)) {
            whyNot = "damaged PNG (bad checksum)";
            return false;
        }
        if (first && (name != "IHDR" || length != 13)) {
            whyNot = "not a PNG picture";
            return false;
        }
        sawData |= name == "IDAT";
        at += 12 + (std::size_t)length;
        // The only successful way out of the loop; bytes after IEND are not looked at.
        if (name == "IEND")
            break;
    }
    if (!sawData) {
        whyNot = "PNG without pixels";
        return false;
    }
    return true;
}

} // namespace

std::uint64_t Texture2D::nextSerial() {
    // Atomic, so two threads creating textures at once still get different numbers.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Owns `surface` from the call on, whatever the outcome: it is kept, or freed once converted. The
// result is autoreleased, so a caller that wants it longer must hold a reference.
Texture2D* Texture2D::createWithSurface(void* surface, const std::string& name) {
    auto* source = static_cast<SDL_Surface*>(surface);
    if (!source)
        return createPlaceholder(name);
    SDL_Surface* pixels = source;
    if (source->format->format != kFormat) {
        pixels = SDL_ConvertSurfaceFormat(source, kFormat, 0);
        // Freed before the result is tested, so a failed conversion does not leak the source.
        SDL_FreeSurface(source);
        if (!pixels)
            return createPlaceholder(name);
    }
    auto* texture = new Texture2D();
    texture->surface_ = pixels;
    texture->width_ = pixels->w;
    texture->height_ = pixels->h;
    texture->name_ = name;
    texture->alphaRuns_ = alphaRunsOf(pixels);
    texture->opaque_ = texture->alphaRuns_.opaque();
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWhite(const std::string& name) {
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kFormat);
    if (!pixel)
        return createPlaceholder(name, 1, 1);
    SDL_FillRect(pixel, nullptr, 0xffffffffu);
    auto* texture = new Texture2D();
    texture->surface_ = pixel;
    texture->width_ = texture->height_ = 1;
    texture->name_ = name;
    // Set by hand, since no alpha runs are computed for this picture.
    texture->opaque_ = true;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createPlaceholder(const std::string& name, int width, int height) {
    // A size of 0 or less becomes 1 and 10000 becomes 8192, so the picture always has an area.
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (pixels) {
        // Magenta and black checks of 8 pixels: unmistakable on every background.
        SDL_LockSurface(pixels);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) +
                                                  (std::size_t)y * pixels->pitch);
            // Pixel (9, 3) gives 1 + 0, odd, so black; pixel (9, 10) gives 1 + 1, even, so
            // magenta.
            for (int x = 0; x < width; ++x)
                row[x] = ((x / 8 + y / 8) % 2 == 0) ? 0xffff00ffu : 0xff000000u;
        }
        SDL_UnlockSurface(pixels);
    }
    auto* texture = new Texture2D();
    texture->surface_ = pixels;
    texture->width_ = width;
    texture->height_ = height;
    texture->name_ = name;
    texture->placeholder_ = true;
    texture->opaque_ = true;
    texture->autorelease();
    return texture;
}

// Runs the cheap tests first: signature, sides, decoded size, and only then the checksums, which
// read through the file. The 33 bytes asked for are the signature and one whole IHDR chunk, 8 + 12
// + 13.
std::optional<Texture2D::PngSize> Texture2D::readPngHeader(const std::vector<std::uint8_t>& bytes,
                                                           std::string& whyNot) {
    // The header is checked before decoding so that a forged size never allocates gigabytes.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kPngSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        whyNot = bytes.empty() ? "empty file" : "not a PNG picture";
        return std::nullopt;
    }
    // The width follows the signature, the chunk length and the chunk type, 8 + 4 + 4 bytes in;
    // the height comes right after it.
    const std::uint32_t width = bigEndian32(bytes.data() + 16);
    const std::uint32_t height = bigEndian32(bytes.data() + 20);
    // Tested while still unsigned: a side of 2^31 or more would turn negative as an int and slip
    // under the upper limit.
    if (width == 0 || height == 0 || width > (std::uint32_t)kMaxSide ||
        height > (std::uint32_t)kMaxSide) {
        whyNot = "size " + std::to_string(width) + "x" + std::to_string(height) + " outside 1.." +
                 std::to_string(kMaxSide);
        return std::nullopt;
    }
    const std::uint64_t decoded = std::uint64_t(width) * height * 4;
    // A picture of exactly the cap passes: 2048 x 2048 x 4 is 16777216 bytes, which is 16 << 20.
    if (decoded > kMaxPictureBytes) {
        whyNot = "size " + std::to_string(width) + "x" + std::to_string(height) + " would take " +
                 std::to_string(decoded >> 20) + " MB, over the cap of " +
                 std::to_string(kMaxPictureBytes >> 20) + " MB";
        return std::nullopt;
    }
    if (!checkChunks(bytes, whyNot))
        return std::nullopt;
    return PngSize{int(width), int(height)};
}

Texture2D* Texture2D::createSizedFromPngData(const std::vector<std::uint8_t>& bytes,
                                             const std::string& name, std::string& whyNot) {
    const std::optional<PngSize> size = readPngHeader(bytes, whyNot);
    if (!size)
        return nullptr;
    // surface_ stays null and opaque_ false, and the texture is not marked as a placeholder, so
    // users must test surface() before touching pixels.
    auto* texture = new Texture2D();
    texture->width_ = size->width;
    texture->height_ = size->height;
    texture->name_ = name;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithPngData(const std::vector<std::uint8_t>& bytes,
                                        const std::string& name, std::string& whyNot) {
    const std::optional<PngSize> size = readPngHeader(bytes, whyNot);
    if (!size)
        return nullptr;
    const auto width = std::uint32_t(size->width), height = std::uint32_t(size->height);
    // libpng's simplified reader: it keeps its warnings and errors in image.message instead of
    // printing them, so a bad picture gives exactly one line, ours.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        whyNot = std::string("broken PNG (") + image.message + ")";
        png_image_free(&image);
        return nullptr;
    }
    // The surface below is sized from our own header reading while libpng writes by its own, so
    // the two must agree or rows would land outside the buffer.
    if (image.width != width || image.height != height) {
        png_image_free(&image);
        whyNot = "broken PNG (size changed while decoding)";
        return nullptr;
    }
    // ARGB8888 words are B, G, R, A bytes in memory on the little-endian machines we run on.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "pixel byte order");
    // Must be set between begin and finish; libpng then converts palette, grey or 16-bit pictures
    // to these four 8-bit components.
    image.format = PNG_FORMAT_BGRA;
    SDL_Surface* decoded = SDL_CreateRGBSurfaceWithFormat(0, (int)width, (int)height, 32, kFormat);
    if (!decoded) {
        png_image_free(&image);
        whyNot = "out of memory for the pixels";
        return nullptr;
    }
    // One byte per component, so the row stride in components is the pitch in bytes.
    if (!png_image_finish_read(&image, nullptr, decoded->pixels, decoded->pitch, nullptr)) {
        whyNot = std::string("broken PNG (") + image.message + ")";
        png_image_free(&image);
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    // Hands `decoded` over, so it must not be freed here afterwards. It is already in kFormat and
    // is kept without a copy.
    Texture2D* texture = createWithSurface(decoded, name);
    // createWithSurface reports failure with a placeholder, never null, so it is turned back into
    // the null and reason that this method's callers expect.
    if (texture->isPlaceholder()) {
        whyNot = "out of memory converting the pixels";
        return nullptr; // the placeholder is autoreleased and goes at frame end
    }
    return texture;
}

Texture2D::~Texture2D() {
    // The renderer's copy is freed through the renderer's own callback, and only when both the
    // handle and the callback were set.
    if (backendHandle && backendFree)
        backendFree(backendHandle);
    // SDL ignores a null surface, which is what a sized texture has.
    SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
}

} // namespace eng
