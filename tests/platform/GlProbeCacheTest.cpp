// The GL probe's cache: a known machine skips the probe; any copy that is not whole, ours and
// for this fingerprint is probed again and replaced.
#include "platform/GlProbeCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct CacheFolder {
    CacheFolder() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/tam-glprobe-XXXXXX";
        root = mkdtemp(pattern);
        // The tam-adventure folder is not made here, so the first save has to create it along with
        // the file.
        path = (root / "tam-adventure/gl-probe").string();
    }
    ~CacheFolder() { fs::remove_all(root); }
    std::string text() const {
        // Read in binary so that two copies compare byte for byte; a file that cannot be opened
        // gives an empty string.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void write(const std::string& text) const {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path root;
    std::string path;
};

// A probe that counts its runs.
struct Probe {
    std::optional<std::string> answer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    int runs = 0;
    // The returned function keeps a pointer to this Probe, so the Probe must outlive it. The
    // answer is read when the function runs, not when it is made.
    platform::GlProbe function() {
        return [this] {
            ++runs;
            return answer;
        };
    }
};

TEST(GlProbeCache, AKnownMachineSkipsTheProbe) {
    CacheFolder cache;
    Probe probe;
    EXPECT_EQ(platform::cachedGlProbe(cache.path, "machine A", probe.function()), probe.answer);
    EXPECT_EQ(platform::cachedGlProbe(cache.path, "machine A", probe.function()), probe.answer);
    EXPECT_EQ(probe.runs, 1);
    // No GL at all is an answer too.
    Probe none;
    none.answer = "";
    EXPECT_EQ(platform::cachedGlProbe(cache.path, "machine B", none.function()), "");
    EXPECT_EQ(platform::cachedGlProbe(cache.path, "machine B", none.function()), "");
    // The stored empty string must count as a hit; taken for a missing copy, it would raise runs
    // to 2.
    EXPECT_EQ(none.runs, 1);
    // A probe that could not tell leaves nothing behind.
    Probe unsure;
    unsure.answer = std::nullopt;
    EXPECT_EQ(platform::cachedGlProbe(cache.path, "machine C", unsure.function()), std::nullopt);
    EXPECT_EQ(platform::cachedGlProbe(cache.path, "machine C", unsure.function()), std::nullopt);
    EXPECT_EQ(unsure.runs, 2);
}

TEST(GlProbeCache, ABadOrForeignCopyIsProbedAgainAndReplaced) {
    CacheFolder cache;
    Probe probe;
    platform::cachedGlProbe(cache.path, "this machine", probe.function());
    const std::string good = cache.text();
    ASSERT_FALSE(good.empty());
    std::string tampered = good;
    // Both names are 8 characters long, so the file keeps its size and layout, and a check of the
    // length alone would not notice the change.
    tampered.replace(tampered.find("llvmpipe"), 8, "Radeon X");
    // Each text is written to the cache file as it stands. The binary row passes its length, 5,
    // because its first byte is a null that would otherwise end the string at once.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"another machine's copy", ""}, // written below, for another fingerprint
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a renderer changed by hand", tampered},
        {"a line more", good + "renderer NVIDIA\n"},
        {"not ours", "renderer llvmpipe\n"},
        {"too long", good + std::string(8192, '#')},
        {"binary", std::string("\0\xff\x01gl", 5)},
    };
    for (const auto& c : cases) {
        if (std::string(c.what) == "another machine's copy") {
            // The cache itself writes this copy, so it is well formed and must be turned down for
            // its fingerprint. Accepting it would return the Intel name and leave runs at 0.
            Probe other;
            other.answer = "Mesa Intel(R) UHD Graphics";
            platform::cachedGlProbe(cache.path, "another machine", other.function());
        } else {
            cache.write(c.text);
        }
        // Reset for each row, so that exactly one run is expected whatever the rows before it did.
        probe.runs = 0;
        EXPECT_EQ(platform::cachedGlProbe(cache.path, "this machine", probe.function()),
                  probe.answer)
            << c.what;
        EXPECT_EQ(probe.runs, 1) << c.what;
        // The new copy must match the first one byte for byte, which also means that nothing
        // varying between saves, such as a time, may go into the file.
        EXPECT_EQ(cache.text(), good) << c.what;
    }
    // A folder where the file should be: the probe answers, nothing breaks.
    fs::remove(cache.path);
    // The file is removed first because a directory cannot be created over it. With the path taken
    // by a folder, the answer can only come from the probe.
    fs::create_directories(cache.path);
    probe.runs = 0;
    EXPECT_EQ(platform::cachedGlProbe(cache.path, "this machine", probe.function()), probe.answer);
    EXPECT_EQ(probe.runs, 1);
}

TEST(GlProbeCache, TheFileGoesInTheXdgCacheFolder) {
    const char* savedCache = std::getenv("XDG_CACHE_HOME");
    // Copied because setenv may invalidate the pointer getenv gave; after this, savedCache only
    // tells whether the variable was set.
    const std::string keep = savedCache ? savedCache : "";
    setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(platform::glProbeCachePath(), "/somewhere/cache/tam-adventure/gl-probe");
    setenv("XDG_CACHE_HOME", "relative/cache", 1); // not absolute: ignored, as XDG says
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/player", 1);
    EXPECT_EQ(platform::glProbeCachePath(),
              std::string(std::getenv("HOME")) + "/.cache/tam-adventure/gl-probe");
    if (savedCache)
        setenv("XDG_CACHE_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
    // The fingerprint is the same twice and names the display server.
    EXPECT_EQ(platform::glFingerprint(), platform::glFingerprint());
    EXPECT_NE(platform::glFingerprint().find("display "), std::string::npos);
}

} // namespace
