// Surface: the tool's picture files. Loads PNGs as 32-bit RGBA surfaces and writes them back.
//
// Every surface the tool makes is RGBA32 so blits copy alpha exactly and output bytes depend only
// on the pixels. Failures are printed on stderr with the file name and give null or false.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace assetc {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A transparent RGBA32 surface of the given size, or null.
SurfacePtr makeSurface(int width, int height);
// The PNG at `path` converted to RGBA32, or null (reported).
SurfacePtr loadPng(const std::string& path);
// False (reported) when the file cannot be written.
bool savePng(SDL_Surface* surface, const std::string& path);
// Copies `source` to (x, y) of `target`, replacing what was there (alpha included).
void copyInto(SDL_Surface* source, SDL_Surface* target, int x, int y);
// The name part of a path: "a/b/hero1.png" -> "hero1.png".
std::string baseName(const std::string& path);

} // namespace assetc
