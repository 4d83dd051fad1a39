// tam-assetc: the build's asset compiler. The CMake rules in this folder call it once per job:
//
//   tam-assetc pack OUT.png OUT.plist FRAME.png...   pack frames into a sheet texture + plist
//   tam-assetc fontfits FONT SIZE TEXT MAXWIDTH      fail when TEXT at SIZE is wider than MAXWIDTH
//   tam-assetc preview OUT.png FONT PICTURE.png...   the contact sheet of every picture
//   tam-assetc tile OUT.png SIZE RRGGBB PICTURE.png  PICTURE centred on an opaque square of
//                                                    SIZE pixels (icons that may be masked)
//
// Exit status 0 on success, 1 on failure (the reason is on stderr), 2 for bad arguments.
#include "ContactSheet.h"
#include "PlistWriter.h"
#include "SheetPacker.h"
#include "Surface.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr, "usage: tam-assetc pack OUT.png OUT.plist FRAME.png...\n"
                         "       tam-assetc fontfits FONT SIZE TEXT MAXWIDTH\n"
                         "       tam-assetc preview OUT.png FONT PICTURE.png...\n"
                         "       tam-assetc tile OUT.png SIZE RRGGBB PICTURE.png\n");
    return 2;
}

// Loads the frames, lets packSheet choose their places, copies them into one texture, then writes
// the texture and the plist. The first failure ends the job with 1.
int pack(const std::string& outPng, const std::string& outPlist,
         const std::vector<std::string>& framePaths) {
    std::vector<assetc::SurfacePtr> pictures;
    std::vector<assetc::PackInput> inputs;
    for (const std::string& path : framePaths) {
        assetc::SurfacePtr picture = assetc::loadPng(path);
        if (!picture)
            return 1;
        // inputs[i] and pictures[i] describe the same frame. Only the base name is kept, so
        // a/x.png and b/x.png count as a repeated name and packSheet refuses them.
        inputs.push_back({assetc::baseName(path), picture->w, picture->h});
        pictures.push_back(std::move(picture));
    }
    std::optional<assetc::PackedSheet> sheet = assetc::packSheet(inputs);
    if (!sheet) {
        std::fprintf(stderr, "assetc: the frames of %s do not pack (repeated name or too big)\n",
                     outPlist.c_str());
        return 1;
    }
    // The new surface starts transparent, so the padding between frames stays transparent.
    assetc::SurfacePtr texture = assetc::makeSurface(sheet->width, sheet->height);
    if (!texture)
        return 1;
    // The packed frames come back sorted by name, not in input order, so each is matched to its
    // picture by name. Names are unique here, so one picture matches.
    for (const assetc::PackedFrame& frame : sheet->frames) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            if (inputs[i].name == frame.name)
                assetc::copyInto(pictures[i].get(), texture.get(), frame.x, frame.y);
        }
    }
    if (!assetc::savePng(texture.get(), outPng))
        return 1;
    // Binary mode keeps line ends as written on every platform.
    std::ofstream plist(outPlist, std::ios::binary | std::ios::trunc);
    plist << assetc::sheetPlist(*sheet, assetc::baseName(outPng));
    // Flushing here brings a failed open or write to light while it can still change the exit
    // status; the destructor would hide it.
    if (!plist.flush()) {
        std::fprintf(stderr, "assetc: cannot write %s\n", outPlist.c_str());
        return 1;
    }
    return 0;
}

// The limit is inclusive: a text 200 wide passes a maximum of 200 and fails one of 199.
int fontFits(const std::string& fontPath, int size, const std::string& text, int maxWidth) {
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), size);
    if (!font) {
        std::fprintf(stderr, "assetc: cannot open font %s: %s\n", fontPath.c_str(), TTF_GetError());
        return 1;
    }
    int width = 0, height = 0;
    bool measured = TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0;
    // Closed before the result is judged, so both returns below leave no font open.
    TTF_CloseFont(font);
    if (!measured || width > maxWidth) {
        std::fprintf(stderr, "assetc: \"%s\" in %s at %d is %d wide, more than %d\n", text.c_str(),
                     fontPath.c_str(), size, width, maxWidth);
        return 1;
    }
    return 0;
}

// A launcher may cut an icon to any shape inside its middle 80%, and some fill what is
// transparent with black: the picture goes onto a square of one colour.
int tile(const std::string& outPng, int size, const std::string& colour,
         const std::string& picturePng) {
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(colour.c_str(), &end, 16);
    if (size <= 0 || size > 4096 || colour.size() != 6 || *end != '\0') {
        std::fprintf(stderr, "assetc: tile needs a size (1 to 4096) and a colour RRGGBB\n");
        return 2;
    }
    assetc::SurfacePtr picture = assetc::loadPng(picturePng);
    assetc::SurfacePtr square = assetc::makeSurface(size, size);
    if (!picture || !square)
        return 1;
    if (picture->w > size || picture->h > size) {
        std::fprintf(stderr, "assetc: %s is larger than %d pixels\n", picturePng.c_str(), size);
        return 1;
    }
    SDL_FillRect(square.get(), nullptr,
                 SDL_MapRGBA(square->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255));
    // Blended over the colour, so the picture's soft edges stay soft.
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{(size - picture->w) / 2, (size - picture->h) / 2, picture->w, picture->h};
    SDL_BlitSurface(picture.get(), nullptr, square.get(), &at);
    return assetc::savePng(square.get(), outPng) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usage();
    if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "assetc: cannot start SDL_image or SDL_ttf\n");
        return 1;
    }
    int status = 2;
    const std::string& command = args[0];
    if (command == "pack" && args.size() >= 4) {
        status = pack(args[1], args[2], {args.begin() + 3, args.end()});
    } else if (command == "fontfits" && args.size() == 5) {
        status = fontFits(args[1], std::atoi(args[2].c_str()), args[3], std::atoi(args[4].c_str()));
    } else if (command == "preview" && args.size() >= 4) {
        status =
            assetc::writeContactSheet({args.begin() + 3, args.end()}, args[2], args[1]) ? 0 : 1;
    } else if (command == "tile" && args.size() == 5) {
        status = tile(args[1], std::atoi(args[2].c_str()), args[3], args[4]);
    } else {
        status = usage();
    }
    IMG_Quit();
    TTF_Quit();
    return status;
}
