// The built asset folder against the manifests and the game's code: every name the game asks for
// is listed and built, every frame sits in the sheet its level loads, every sheet reads back
// with the engine's own reader and its rectangles lie inside its texture.
#include "AssetFiles.h"

#include "engine/assets/SpriteSheet.h"
#include "play/Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using assettest::ManifestEntry;

namespace {

// Both paths come from macros the build has to define. Manifests, drawings and game code are read
// below kSource, finished pictures, sheets, fonts and sounds below kBuilt.
const fs::path kSource = TAM_SOURCE_DIR;
const fs::path kBuilt = TAM_ASSET_DIR;
// The folder is also the unit of the sheet check: a frame named in one of these has to be in a
// sheet named in the same one. Code in a folder left out here is not looked at by either asset
// name test.
const char* const kGameFolders[] = {"shell", "level1", "level2", "level3", "story", "ui"};

// Indexes the manifest lines by name and by sheet. Both maps point into `entries`, so that vector
// must not change after construction, and a copied Catalogue would still point into the one it
// came from.
struct Catalogue {
    std::vector<ManifestEntry> entries;
    std::vector<std::string> problems;
    std::map<std::string, std::vector<const ManifestEntry*>> byName;
    std::map<std::string, std::vector<const ManifestEntry*>> bySheet; // plist -> its frames

    // The vector is complete before the first address is taken, since growing it later could move
    // the entries and leave the maps dangling. A frame listed for two sheets gets two pointers
    // under its name and one under each sheet.
    Catalogue() {
        entries = assettest::readManifests(kSource / "assets/manifest", problems);
        for (const ManifestEntry& entry : entries) {
            byName[entry.name].push_back(&entry);
            if (entry.sheet != "-" && entry.sheet != "font")
                bySheet[entry.sheet].push_back(&entry);
        }
    }
    bool isSingle(const std::string& name) const { return kindOf(name, "-"); }
    bool isFont(const std::string& name) const { return kindOf(name, "font"); }
    // One listing in a real sheet is enough, so a name can be a frame and a single picture at
    // once. The first manifest test reports that mix.
    bool isFrame(const std::string& name) const {
        auto it = byName.find(name);
        return it != byName.end() &&
               std::any_of(it->second.begin(), it->second.end(), [](const ManifestEntry* e) {
                   return e->sheet != "-" && e->sheet != "font";
               });
    }
    // A sheet is known through the frames that name it in the manifests, so a plist without a
    // listed frame counts as unknown.
    bool isKnown(const std::string& name) const {
        return byName.count(name) || bySheet.count(name);
    }

private:
    // Looks up with find because operator[] would add an empty list for each unknown name and
    // cannot be used on the const catalogue.
    bool kindOf(const std::string& name, const std::string& sheet) const {
        auto it = byName.find(name);
        return it != byName.end() &&
               std::any_of(it->second.begin(), it->second.end(),
                           [&](const ManifestEntry* e) { return e->sheet == sheet; });
    }
};

// Built on the first call from a test, when the path constants above are already set, and then
// shared, so the manifests are read once per run.
const Catalogue& catalogue() {
    static const Catalogue instance;
    return instance;
}

// "tamzong%d.png" is asked for with the number 0; a pattern counted from 1 (frames 1, 2, 3)
// is checked with 1 when 0 names nothing.
std::string expanded(const std::string& literal) {
    // Replaces the first "%d" alone: "tamzong%d.png" becomes "tamzong0.png". A literal without one
    // passes through unchanged.
    std::size_t at = literal.find("%d");
    if (at == std::string::npos)
        return literal;
    std::string withZero = literal;
    withZero.replace(at, 2, "0");
    if (catalogue().isKnown(withZero))
        return withZero;
    std::string withOne = literal;
    withOne.replace(at, 2, "1");
    // When neither number is known the 0 spelling goes back, and the caller reports that name as
    // missing.
    return catalogue().isKnown(withOne) ? withOne : withZero;
}

// Returns nullopt with the reason in `whyNot`. A missing file and an empty one both read as "" and
// count as not built; text that does not parse leaves the reason to the parser.
std::optional<eng::SheetData> builtSheet(const std::string& plist, std::string& whyNot) {
    eng::SheetData sheet;
    std::string text = assettest::readText(kBuilt / plist);
    if (text.empty()) {
        whyNot = "not built";
        return std::nullopt;
    }
    if (!eng::parseSpriteSheet(text, sheet, whyNot))
        return std::nullopt;
    return sheet;
}

// Each line brings its own line break, so the list starts below the test's message. No lines give
// an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// The width, height and viewBox of an SVG's root element, as written.
struct SvgSize {
    std::string width, height, viewBox;
};
// Finds the first svg tag, even one spread over several lines, because [^>] also matches line
// breaks. An attribute that is absent comes back empty and so fails the caller's comparison with
// the manifest.
std::optional<SvgSize> svgSize(const fs::path& file) {
    std::string text = assettest::readText(file);
    std::smatch root;
    if (!std::regex_search(text, root, std::regex("<svg\\b[^>]*>")))
        return std::nullopt;
    auto attribute = [&](const std::string& name) {
        std::smatch value;
        // The match holds iterators into the string it searched, so the tag needs a name that
        // outlives value[1].str(). The \s before the attribute keeps "width" from matching inside
        // "stroke-width".
        std::string tag = root.str();
        return std::regex_search(tag, value, std::regex("\\s" + name + "=\"([^\"]*)\""))
                   ? value[1].str()
                   : std::string();
    };
    return SvgSize{attribute("width"), attribute("height"), attribute("viewBox")};
}

// Looks for the same stem in the direct subfolders of assets, without going deeper. Directory
// order is not fixed, so a stem has to be unique across these folders for the answer to be
// definite.
std::optional<fs::path> svgOf(const std::string& picture) {
    std::string stem = fs::path(picture).stem().string();
    for (const auto& group : fs::directory_iterator(kSource / "assets")) {
        fs::path candidate = group.path() / (stem + ".svg");
        if (group.is_directory() && fs::exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace

// Starts from the lines the reader could not parse and gathers the rest before the single check at
// the end, so one run names every fault.
TEST(Manifest, LinesAreWellFormedAndAgree) {
    const Catalogue& all = catalogue();
    std::vector<std::string> faults = all.problems;
    for (const auto& [name, uses] : all.byName) {
        std::set<std::string> sheets;
        for (const ManifestEntry* use : uses) {
            bool font = use->sheet == "font";
            // The first half ties "font" and .ttf together in both directions: a .ttf listed under
            // "-" gives false != true and is a fault. The second half requires .png for the rest.
            if (font != (fs::path(name).extension() == ".ttf") ||
                (!font && fs::path(name).extension() != ".png"))
                faults.push_back(use->where + ": " + name + " does not fit sheet " + use->sheet);
            if (!font && (use->width <= 0 || use->height <= 0))
                faults.push_back(use->where + ": " + name + " has no size");
            // The first listing sets the size and the others are compared with it, as one drawing
            // serves them all.
            if (use->width != uses[0]->width || use->height != uses[0]->height)
                faults.push_back(use->where + ": " + name + " has another size at " +
                                 uses[0]->where);
            // insert() reports false for a sheet already in the set. The same name in two
            // different sheets is allowed, twice in one is not.
            if (!sheets.insert(use->sheet).second)
                faults.push_back(use->where + ": " + name + " is listed twice for " + use->sheet);
        }
        if (sheets.count("-") && sheets.size() > 1)
            faults.push_back(uses[0]->where + ": " + name + " is both a picture and a frame");
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(Manifest, EveryPictureIsDrawnAndBuiltAtItsSize) {
    std::vector<std::string> faults;
    std::set<std::string> seen;
    for (const ManifestEntry& entry : catalogue().entries) {
        // A name shared by several sheets is checked at its first listing; the test above already
        // holds the others to the same size.
        if (!seen.insert(entry.name).second)
            continue;
        if (entry.sheet == "font") {
            // A font has no drawing to compare. It needs its licence beside it instead: "x.ttf"
            // goes with "x.LICENSE.txt".
            fs::path licence = kBuilt / (fs::path(entry.name).stem().string() + ".LICENSE.txt");
            if (!fs::exists(kBuilt / entry.name) || !fs::exists(licence))
                faults.push_back(entry.name + ": font or its licence not built");
            continue;
        }
        // A drawing whose own size differs from the manifest would be stretched when drawn.
        std::string w = std::to_string(entry.width), h = std::to_string(entry.height);
        std::optional<fs::path> svg = svgOf(entry.name);
        std::optional<SvgSize> size = svg ? svgSize(*svg) : std::nullopt;
        // The attributes are compared as text, so for a 64 by 32 entry the drawing must say
        // exactly "64", "32" and "0 0 64 32"; "64px" is a fault.
        if (!size)
            faults.push_back(entry.where + ": no SVG for " + entry.name);
        else if (size->width != w || size->height != h || size->viewBox != "0 0 " + w + " " + h)
            faults.push_back(svg->string() + " is " + size->width + "x" + size->height +
                             " (viewBox \"" + size->viewBox + "\"), the manifest says " + w + "x" +
                             h);
        // Only a single picture is a file of its own in the built folder; frames are checked
        // through their sheets.
        if (entry.sheet == "-") {
            auto built = assettest::pngSize(kBuilt / entry.name);
            if (!built || *built != std::make_pair(entry.width, entry.height))
                faults.push_back(entry.name + ": not built at " + w + "x" + h);
        }
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(Sheets, ReadBackWithTheirFramesInsideTheTexture) {
    // Without this, manifests that list no sheet would leave the loop empty and the test would
    // pass. An ASSERT ends the whole test, so the sheets after a broken one are not reached, while
    // an EXPECT goes on.
    ASSERT_FALSE(catalogue().bySheet.empty());
    for (const auto& [plist, listed] : catalogue().bySheet) {
        SCOPED_TRACE(plist);
        std::string whyNot;
        std::optional<eng::SheetData> sheet = builtSheet(plist, whyNot);
        ASSERT_TRUE(sheet) << whyNot;
        EXPECT_TRUE(sheet->problems.empty()) << joined(sheet->problems);

        // The texture has to carry the sheet's stem: "levelone.plist" goes with "levelone.png".
        // The size the plist states is then held against the PNG's own header.
        std::string texture = fs::path(plist).stem().string() + ".png";
        EXPECT_EQ(sheet->textureFileName, texture);
        auto size = assettest::pngSize(kBuilt / texture);
        ASSERT_TRUE(size) << texture << " not built";
        ASSERT_TRUE(sheet->size);
        EXPECT_EQ(*sheet->size, eng::Size((float)size->first, (float)size->second));

        std::map<std::string, eng::Rect> frames;
        for (const eng::SheetFrame& frame : sheet->frames) {
            const eng::Rect& r = frame.rect;
            EXPECT_TRUE(r.getMinX() >= 0 && r.getMinY() >= 0 && r.getMaxX() <= size->first &&
                        r.getMaxY() <= size->second)
                << frame.name << " lies outside the texture";
            // Compares each frame with those recorded before it, so a pair is tested once and no
            // frame meets itself.
            for (const auto& [other, rect] : frames)
                EXPECT_FALSE(r.intersectsRect(rect)) << frame.name << " overlaps " << other;
            frames[frame.name] = r;
        }
        std::set<std::string> expected, built;
        for (const ManifestEntry* entry : listed) {
            expected.insert(entry->name);
            // A listed frame the sheet lacks is passed over here, because the comparison of the
            // two sets below reports it.
            auto it = frames.find(entry->name);
            if (it != frames.end()) {
                EXPECT_EQ(it->second.size, eng::Size((float)entry->width, (float)entry->height))
                    << entry->name;
            }
        }
        for (const auto& item : frames)
            built.insert(item.first);
        // Equality works both ways: a listed frame missing from the sheet fails, and so does a
        // frame in the sheet that no manifest lists for it.
        EXPECT_EQ(built, expected);
    }
}

TEST(GameCode, AssetNamesAreListedAndBuilt) {
    const Catalogue& all = catalogue();
    std::vector<std::string> faults;
    for (const char* folder : kGameFolders) {
        for (const std::string& literal : assettest::assetLiterals(kSource / folder)) {
            std::string name = expanded(literal);
            std::string where = std::string(folder) + "/: \"" + literal + "\"";
            if (!all.isKnown(name)) {
                faults.push_back(where + " is in no manifest");
                // An unknown name stops here, so it is not reported a second time as an unbuilt
                // file.
                continue;
            }
            // Frames are not files; a frame is built when a built sheet holds it (next test).
            if (!all.isFrame(name) && !fs::exists(kBuilt / name))
                faults.push_back(where + " is not in " + kBuilt.string());
        }
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(GameCode, FramesAreInTheSheetTheirLevelLoads) {
    const Catalogue& all = catalogue();
    std::vector<std::string> faults;
    for (const char* folder : kGameFolders) {
        std::set<std::string> literals = assettest::assetLiterals(kSource / folder);
        // Filled completely before the frames are judged, because the literals come in
        // alphabetical order and a frame can precede the plist that holds it.
        std::set<std::string> loaded; // frame names of the sheets this folder loads
        std::vector<std::string> frames;
        for (const std::string& literal : literals) {
            std::string name = expanded(literal);
            if (fs::path(name).extension() == ".plist") {
                std::string whyNot;
                if (auto sheet = builtSheet(name, whyNot)) {
                    for (const eng::SheetFrame& frame : sheet->frames)
                        loaded.insert(frame.name);
                } else {
                    faults.push_back(std::string(folder) + "/ loads " + name + ": " + whyNot);
                }
            } else if (all.isFrame(name) && !all.isSingle(name)) {
                // Names that also exist as single pictures are left out, since they need no sheet.
                // Unknown names are dropped too; the test before this one reports them.
                frames.push_back(name);
            }
        }
        for (const std::string& frame : frames) {
            if (!loaded.count(frame))
                faults.push_back(std::string(folder) + "/ makes a sprite of frame " + frame +
                                 ", which no sheet it loads holds");
        }
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

namespace {

// The files assets/sound/sounds.txt lists, in order.
std::vector<std::string> listedSounds() {
    std::vector<std::string> names;
    std::ifstream list(kSource / "assets/sound/sounds.txt");
    for (std::string line; std::getline(list, line);) {
        // Without a '#', find gives npos and substr keeps the whole line. A comment line or a
        // blank one leaves no word and adds nothing; on other lines the first word is the file
        // name.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name;
        if (words >> name)
            names.push_back(name);
    }
    return names;
}

} // namespace

TEST(GameCode, EverySoundIsListedBuiltAndUsed) {
    const std::vector<std::string> listed = listedSounds();
    std::vector<std::string> used, faults;
    for (const eng::SoundCue* cue : sounds::kAllCues)
        used.emplace_back(cue->file);
    for (const eng::MusicLoop* loop : sounds::kAllMusic)
        used.emplace_back(loop->file);
    for (const std::string& file : used) {
        if (std::find(listed.begin(), listed.end(), file) == listed.end())
            faults.push_back(file + " is not in assets/sound/sounds.txt");
        std::error_code error;
        // On failure file_size returns the largest possible number, which is not below 1000, so a
        // missing file is caught by `error` alone. The size has to be tested first because that
        // call sets it.
        if (fs::file_size(kBuilt / file, error) < 1000 || error)
            faults.push_back(file + " is not built (or nearly empty) in " + kBuilt.string());
    }
    // The opposite direction: a listed file that neither a cue nor a music loop names is a fault
    // as well.
    for (const std::string& file : listed)
        if (std::find(used.begin(), used.end(), file) == used.end())
            faults.push_back(file + " is built but no cue plays it");
    EXPECT_TRUE(faults.empty()) << joined(faults);
}
