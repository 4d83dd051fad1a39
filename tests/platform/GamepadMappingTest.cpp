#include "platform/GamepadMapping.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <cmath>

namespace {

using eng::KeyCode;
using platform::PadButton;

TEST(GamepadMapping, ButtonsHoldTheKeysTheKeyboardUses) {
    struct Case {
        PadButton button;
        std::optional<KeyCode> key;
    };
    const Case cases[] = {
        {PadButton::A, KeyCode::Space},
        {PadButton::B, KeyCode::Escape},
        {PadButton::Start, KeyCode::Escape},
        {PadButton::DpadUp, KeyCode::Up},
        {PadButton::DpadDown, KeyCode::Down},
        {PadButton::DpadLeft, KeyCode::Left},
        {PadButton::DpadRight, KeyCode::Right},
        {PadButton::X, KeyCode::X},
        {PadButton::Y, KeyCode::N},
        {PadButton::Back, KeyCode::M},
        {PadButton::LeftShoulder, KeyCode::Minus},
        {PadButton::RightShoulder, KeyCode::Equals},
        {PadButton::Other, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::keyForPadButton(c.button), c.key) << int(c.button);
}

TEST(GamepadMapping, StickIsStillInItsDeadZoneAndScalesPastIt) {
    struct Case {
        int x, y;
        float dx, dy; // expected deflection, y up
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        // A worn stick resting off centre, and a push just inside the zone on a diagonal.
        {3000, -2500, 0, 0},
        {5700, 5700, 0, 0},
        // Half the travel past the zone is half speed; full travel full speed.
        {20480, 0, 0.5f, 0},
        {32767, 0, 1, 0},
        {-32768, 0, -1, 0},
        // Pads report y down; the game's y is up.
        {0, 32767, 0, -1},
        {0, -32768, 0, 1},
        // A corner is no faster than an axis.
        {32767, 32767, 0.70710677f, -0.70710677f},
    };
    for (const Case& c : cases) {
        const eng::Vec2 d = platform::stickDeflection(c.x, c.y);
        EXPECT_NEAR(d.x, c.dx, 1e-4) << c.x << "," << c.y;
        EXPECT_NEAR(d.y, c.dy, 1e-4) << c.x << "," << c.y;
    }
}

TEST(GamepadMapping, SpeedGrowsSteadilyFromTheZonesEdge) {
    float last = 0;
    for (int raw = 0; raw <= 32767; raw += 512) {
        const eng::Vec2 d = platform::stickDeflection(raw, 0);
        ASSERT_GE(d.x, last) << raw; // no jump backwards, no jump at the edge
        EXPECT_LE(d.x - last, 0.03f) << raw;
        last = d.x;
    }
}

TEST(GamepadMapping, TheFileIsReadUpToAMegabyteAndTenThousandLines) {
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / ("tam-mapping-" + std::to_string(getpid()));
    auto lines = [](std::size_t count, std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += std::string(length - 1, 'm') + "\n";
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        std::uintmax_t sparseSize; // grown to this with a hole, when not 0
        std::size_t bytes;
        const char* note;
    };
    const Case cases[] = {
        {"a few lines", lines(2, 100) + "m", 0, 201, ""},
        {"10000 lines", lines(10'000, 1), 0, 10'000, ""},
        {"200000 lines", lines(200'000, 1), 0, 10'000, "stop at 10000 lines; the rest is ignored"},
        {"2 MB", lines(10'000, 200), 0, 5'242 * 200, "stop at 1 MB; the rest is ignored"},
        {"a sparse 3 GB file", lines(1, 100), std::uintmax_t(3) << 30, 100, "stop at 1 MB"},
        // SDL would stop at the NUL: the lines after it are kept, and the one with it said.
        {"a NUL byte", "a\n" + std::string("b\0c\n", 4) + "d\n", 0, 4,
         "skip 1 line with a NUL byte (line 2)"},
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        if (c.sparseSize)
            fs::resize_file(path, c.sparseSize);
        std::string note;
        auto text = platform::readMappingFile(path.string(), note);
        ASSERT_TRUE(text) << c.what;
        EXPECT_EQ(text->size(), c.bytes) << c.what;
        EXPECT_NE(note.find(c.note), std::string::npos) << c.what << ": " << note;
        EXPECT_EQ(note.empty(), *c.note == '\0') << c.what << ": " << note;
    }
    fs::remove(path);
    // What cannot be read says why, in the system's words.
    std::string note;
    EXPECT_FALSE(platform::readMappingFile(path.string(), note));
    EXPECT_TRUE(note.ends_with(": No such file or directory")) << note;
    fs::create_directory(path);
    EXPECT_FALSE(platform::readMappingFile(path.string(), note));
    EXPECT_TRUE(note.ends_with(": Is a directory")) << note;
    fs::remove(path);
}

} // namespace
