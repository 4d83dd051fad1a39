// Every file of the fuzz corpus (hand-made seeds and what fuzzing kept) through the same entry
// points the game uses: sheets through the sprite-frame cache, pictures through the texture
// cache, fonts through the font cache. Each must load or give a placeholder or fallback,
// never crash, and say what went wrong on stderr in our own tagged lines, once per file.
#include "engine/assets/AssetCaches.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

const fs::path kData = fs::path(TAM_SOURCE_DIR) / "tests/data/robustness";

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder))
        return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool namedByHash(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() == 40 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::vector<fs::path> corpus(const std::string& kind) {
    return filesIn(kData / "corpus" / kind);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

bool ours(const std::string& line) {
    return line.rfind("assets: ", 0) == 0;
}

// Our lines ("assets: ...") in `err`; each must name the file.
int ownLinesNaming(const std::string& err, const std::string& name) {
    int count = 0;
    for (const std::string& line : lines(err)) {
        if (!ours(line))
            continue;
        ++count;
        EXPECT_NE(line.find(name), std::string::npos) << name << ": " << line;
    }
    return count;
}

int ownLinesOf(const std::string& err) {
    const std::vector<std::string> all = lines(err);
    return int(std::count_if(all.begin(), all.end(), ours));
}

void expectNoForeignLines(const std::string& err, const std::string& name) {
    for (const std::string& line : lines(err))
        EXPECT_TRUE(ours(line)) << name << ": a line not of ours: " << line;
}

// One asset folder per file, so that a file never becomes another one's fallback.
class AssetCorpus : public ::testing::Test {
protected:
    std::string folderWith(const fs::path& file, const std::string& name) {
        folder_ = fs::temp_directory_path() / ("tam-corpus-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy_file(file, folder_ / name);
        fs::copy_file(kData / "sheet.png", folder_ / "sheet.png", fs::copy_options::skip_existing);
        eng::FileSystem::getInstance().setAssetRoot(folder_.string());
        return name;
    }
    void TearDown() override {
        eng::clearAssetCaches();
        fs::remove_all(folder_);
    }
    void reset() { TearDown(); }

    fs::path folder_;
};

TEST_F(AssetCorpus, SheetsLoadOrReportOnce) {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    for (const fs::path& file : corpus("plist")) {
        // Named apart per file: the log says a thing once per name in a process.
        const std::string name = folderWith(file, "c-" + file.filename().string());
        CaptureStderr();
        const bool loaded = frames.addSpriteFramesWithFile(name);
        const std::string err = GetCapturedStderr();
        // Fuzzing's own files (named by their hash) often share a texture name with another,
        // and the log says each missing texture only once.
        if (!loaded && !namedByHash(file)) {
            EXPECT_GE(ownLinesOf(err), 1) << name << " failed without a word";
        }
        if (file.filename() == "valid.plist") {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(err, "");
            EXPECT_EQ(frames.getFrameCount(), 2u);
        }
        // Every frame that went in can be shown; asking again says nothing new.
        CaptureStderr();
        frames.addSpriteFramesWithFile(name);
        EXPECT_EQ(GetCapturedStderr(), "") << name << " reported twice";
        EXPECT_NE(frames.getSpriteFrameOrPlaceholder("a.png"), nullptr);
        reset();
    }
}

TEST_F(AssetCorpus, PicturesLoadOrBecomeOnePlaceholderAndOneLine) {
    eng::TextureCache& textures = eng::TextureCache::getInstance();
    for (const fs::path& file : corpus("png")) {
        const std::string name = folderWith(file, "c-" + file.filename().string());
        CaptureStderr();
        eng::Texture2D* texture = textures.addImage(name);
        const std::string err = GetCapturedStderr();
        ASSERT_NE(texture, nullptr) << name;
        const int said = ownLinesNaming(err, name);
        if (texture->isPlaceholder()) {
            EXPECT_EQ(said, 1) << name << ":\n" << err;
        } else {
            EXPECT_EQ(said, 0) << name << ":\n" << err;
            EXPECT_GT(texture->getPixelsWide() * texture->getPixelsHigh(), 0) << name;
        }
        const std::string kind = file.filename().string();
        if (kind.rfind("valid-", 0) == 0 || kind == "wide-strip.png") {
            EXPECT_FALSE(texture->isPlaceholder()) << name << ": " << err;
        }
        reset();
    }
}

TEST_F(AssetCorpus, FontsThatAreNoFontsFallBackWithOneLine) {
    eng::FontCache& fonts = eng::FontCache::getInstance();
    for (const fs::path& file : corpus("font")) {
        const std::string name = folderWith(file, "c-" + file.filename().string() + ".ttf");
        CaptureStderr();
        eng::Texture2D* text =
            fonts.renderText("Tam 42\nIQ", name, 30, eng::TextHAlignment::Center);
        const std::string err = GetCapturedStderr();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_GT(text->getPixelsWide(), 1) << name;
        EXPECT_LE(text->getPixelsHigh(), eng::Texture2D::kMaxSide) << name;
        // A file that is a font draws with itself and says nothing; any other falls back.
        const bool itself = fonts.resolvedFontFile(name, 30) == (folder_ / name).string();
        expectNoForeignLines(err, name);
        EXPECT_EQ(ownLinesNaming(err, name), itself ? 0 : 1) << name << ":\n" << err;
        reset();
    }
}

// Every report is whole lines of ours: no line of the picture decoder's own, and no line
// split by the bytes a broken sheet quotes.
TEST_F(AssetCorpus, EveryReportIsOneLineOfOurs) {
    for (const fs::path& file : corpus("plist")) {
        const std::string name = folderWith(file, "q-" + file.filename().string());
        CaptureStderr();
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name);
        expectNoForeignLines(GetCapturedStderr(), name);
        reset();
    }
    for (const fs::path& file : corpus("png")) {
        const std::string name = folderWith(file, "q-" + file.filename().string());
        CaptureStderr();
        eng::TextureCache::getInstance().addImage(name);
        expectNoForeignLines(GetCapturedStderr(), name);
        reset();
    }
}

// Inputs that once crashed or exhausted memory under the fuzzers, through the same entry
// points. The fonts: crashers/font/huge-line-height.ttf has a line 88860 pixels high at 30
// points (over 2 GB for "IQ"), huge-glyph-boxes.ttf and big-glyph-boxes.ttf glyphs that make
// "Tam 42" 76800 x 6180 and 19200 x 11610 pixels, and unmeasurable-glyphs.ttf opens but draws
// nothing at all.
TEST_F(AssetCorpus, CrashersNoLongerCrash) {
    for (const fs::path& file : filesIn(kData / "crashers" / "plist")) {
        const std::string name = folderWith(file, "x-" + file.filename().string());
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name);
        reset();
    }
    for (const fs::path& file : filesIn(kData / "crashers" / "png")) {
        const std::string name = folderWith(file, "x-" + file.filename().string());
        EXPECT_NE(eng::TextureCache::getInstance().addImage(name), nullptr) << name;
        reset();
    }
    for (const fs::path& file : filesIn(kData / "crashers" / "font")) {
        const std::string name = folderWith(file, "x-" + file.filename().string());
        const long peakBefore = peakKilobytes();
        eng::Texture2D* text = eng::FontCache::getInstance().renderText(
            "Tam 42\nIQ", name, 30, eng::TextHAlignment::Center);
        EXPECT_LT(peakKilobytes() - peakBefore, 256 * 1024) << name << ": memory for a label";
        ASSERT_NE(text, nullptr) << name;
        EXPECT_GT(text->getPixelsWide(), 1) << name << ": the text does not show";
        EXPECT_LE(text->getPixelsHigh(), 30 * 8) << name << ": two lines of 30 points";
        reset();
    }
}

} // namespace
