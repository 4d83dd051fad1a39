// ContactSheet: lays the pictures out in rows and labels them.
#include "ContactSheet.h"

#include "Surface.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace assetc {

namespace {

// The usual width; one picture too wide for it widens the sheet.
constexpr int kSheetWidth = 1400;
constexpr int kGap = 12;
constexpr int kLabelSize = 15;
constexpr int kCheckerCell = 8;

// Owns both surfaces, so a cell can be moved but not copied.
struct Cell {
    SurfacePtr picture;
    SurfacePtr label;
    int width = 0;
    int height = 0;
};

// Squares at the right and bottom edges are cut to the area: a width of 20 gives squares of 8, 8
// and 4.
void fillChecker(SDL_Surface* target, SDL_Rect area) {
    for (int y = 0; y < area.h; y += kCheckerCell) {
        for (int x = 0; x < area.w; x += kCheckerCell) {
            bool dark = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 == 1;
            SDL_Rect square{area.x + x, area.y + y, std::min(kCheckerCell, area.w - x),
                            std::min(kCheckerCell, area.h - y)};
            SDL_FillRect(target, &square,
                         dark ? SDL_MapRGBA(target->format, 0xD6, 0xD9, 0xDD, 0xFF)
                              : SDL_MapRGBA(target->format, 0xFF, 0xFF, 0xFF, 0xFF));
        }
    }
}

// loadPng leaves blending off, which would copy transparent pixels over the checkerboard, so it is
// switched on here first.
void blend(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    SDL_Rect place{x, y, source->w, source->h};
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(source, nullptr, target, &place);
}

} // namespace

bool writeContactSheet(const std::vector<std::string>& pictures, const std::string& fontPath,
                       const std::string& outPath) {
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(TTF_OpenFont(fontPath.c_str(), kLabelSize),
                                                        TTF_CloseFont);
    if (!font) {
        std::fprintf(stderr, "assetc: cannot open font %s: %s\n", fontPath.c_str(), TTF_GetError());
        return false;
    }

    std::vector<Cell> cells;
    for (const std::string& path : pictures) {
        Cell cell;
        cell.picture = loadPng(path);
        if (!cell.picture)
            return false;
        SDL_Color ink{0x2B, 0x2D, 0x42, 0xFF};
        cell.label.reset(TTF_RenderUTF8_Blended(font.get(), baseName(path).c_str(), ink));
        if (!cell.label) {
            std::fprintf(stderr, "assetc: cannot draw the label of %s\n", path.c_str());
            return false;
        }
        cell.width = std::max(cell.picture->w, cell.label->w);
        // The 4 is the space between picture and label. A 100x50 picture with a 140x18 label makes
        // a 140x72 cell.
        cell.height = cell.picture->h + 4 + cell.label->h;
        cells.push_back(std::move(cell));
    }

    // First pass: rows and the sheet's height.
    struct Place {
        int x, y;
    };
    // places[i] belongs to cells[i]; the second pass relies on it.
    std::vector<Place> places;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const Cell& cell : cells) {
        // The first test keeps an over-wide cell at the start of its row instead of leaving an
        // empty row above it. At x 1200 a cell 180 wide ends at 1392 with its gap and stays; one
        // of 190 reaches 1402 and wraps.
        if (x > kGap && x + cell.width + kGap > kSheetWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += cell.width + kGap;
        rowHeight = std::max(rowHeight, cell.height);
    }
    int width = kSheetWidth;
    // A cell 1500 wide, for example, needs 1524 with a gap on both sides.
    for (const Cell& cell : cells)
        width = std::max(width, cell.width + 2 * kGap);
    // y is still the top of the last row, so that row's height and a closing gap are added.
    SurfacePtr sheet = makeSurface(width, y + rowHeight + kGap);
    if (!sheet)
        return false;
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0xFF, 0xF8, 0xE7, 0xFF));

    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        // Centres the picture in its cell: 100 in 140 starts 20 to the right.
        int px = places[i].x + (cell.width - cell.picture->w) / 2;
        // The checkerboard goes down first so that the picture blends over it.
        fillChecker(sheet.get(), {px, places[i].y, cell.picture->w, cell.picture->h});
        blend(cell.picture.get(), sheet.get(), px, places[i].y);
        blend(cell.label.get(), sheet.get(), places[i].x + (cell.width - cell.label->w) / 2,
              places[i].y + cell.picture->h + 4);
    }
    return savePng(sheet.get(), outPath);
}

} // namespace assetc
