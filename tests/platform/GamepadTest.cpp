// A gamepad made by SDL itself (a virtual joystick that its controller layer maps like a real
// pad) plugged into the first level: the stick drags the hero, Start pauses, every screen's
// buttons are reached by the pad alone, and pulling the pad out lets go of what it held.
#include "platform/Gamepads.h"
#include "platform/HeadlessRun.h"
#include "platform/Hosts.h"

#include "support/Json.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// An environment variable set for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Plugs in a virtual pad with every standard button and axis, which SDL's controller layer
// maps like a real one; the device index, or -1.
int attachTestPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Test pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RunConfig config;
        config.assetFolder = TAM_ASSET_DIR;
        config.clockMs = 0;
        run.emplace(config);
        ASSERT_TRUE(run->launched());
        ASSERT_TRUE(pads.open());
    }
    void TearDown() override {
        if (joystick)
            SDL_JoystickClose(joystick);
        if (device >= 0)
            SDL_JoystickDetachVirtual(device);
    }
    // Plugs in a pad with every standard button and axis; true once the host has opened it.
    bool plugIn() {
        device = attachTestPad();
        if (device < 0)
            return false;
        joystick = SDL_JoystickOpen(device); // ours, to set its state
        pump();
        return joystick && pads.count() == 1;
    }
    void pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            pads.handle(event, run->input());
    }
    // What the desktop host does each frame: events, the stick, then the frame itself.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            pump();
            pads.feed(run->input());
            run->step(1);
        }
    }
    void press(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }
    jsontest::Value dump() const {
        auto tree = jsontest::parse(run->dump());
        EXPECT_TRUE(tree);
        return tree.value_or(jsontest::Value{});
    }
    // The hero sprite's x (the sprite with tag 1 inside the Hero node).
    float heroX() const {
        const jsontest::Value tree = dump();
        for (const jsontest::Value* hero : jsontest::findNodes(tree, "Hero"))
            for (const jsontest::Value& child : hero->get("children")->items)
                if (child.get("class")->text == "eng::Sprite" && child.get("tag")->number == 1)
                    return float(child.get("pos")->at(0));
        ADD_FAILURE() << "no hero on stage";
        return -1;
    }

    std::optional<platform::HeadlessRun> run;
    platform::Gamepads pads;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, StickDragsTheHeroAndStartPausesTheFirstLevel) {
    ASSERT_TRUE(plugIn()) << SDL_GetError();
    run->step(2);
    run->tap({270, 305}); // level one, before its first dialogue (which takes the back key)
    frames(5);
    const float before = heroX();

    // Inside the dead zone nothing moves; pushed right, the hero follows.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 6000);
    frames(10);
    EXPECT_EQ(heroX(), before);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frames(10);
    const float pushed = heroX();
    EXPECT_GT(pushed, before + 40) << "full right for 10 frames";
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    frames(2);
    EXPECT_EQ(run->input().fingersDown(), 0u) << "the stick let go of the hero";

    EXPECT_TRUE(jsontest::findNodes(dump(), "PauseUI").empty());
    press(SDL_CONTROLLER_BUTTON_START, true);
    frames(2);
    press(SDL_CONTROLLER_BUTTON_START, false);
    frames(2);
    const jsontest::Value paused = dump();
    EXPECT_EQ(jsontest::findNodes(paused, "PauseUI").size(), 1u) << "Start shows the pause";
    EXPECT_TRUE(paused.get("directorPaused")->boolean);
}

TEST_F(GamepadTest, ThePadAloneReachesEveryButton) {
    ASSERT_TRUE(plugIn()) << SDL_GetError();
    run->step(2);
    auto click = [&](SDL_GameControllerButton button) {
        press(button, true);
        frames(2);
        press(button, false);
        frames(2);
    };
    auto count = [&](const char* cls) {
        const jsontest::Value tree = dump();
        return jsontest::findNodes(tree, cls).size();
    };
    // The picture of the button showing the pressed picture, that is the focused one.
    auto shown = [&](const char* picture) {
        const jsontest::Value tree = dump();
        for (const jsontest::Value* b : jsontest::findNodes(tree, "eng::ImageButton"))
            if (b->get("picture")->text == picture)
                return true;
        return false;
    };

    // A shows the focus on level one, A again presses it.
    click(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(shown("level1_80.png"));
    click(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(count("FirstPhase"), 1u);

    // Y opens the notebook, B closes it.
    click(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(count("PemNote"), 1u);
    click(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(count("PemNote"), 0u);
    EXPECT_FALSE(dump().get("directorPaused")->boolean);

    // Start pauses; the d-pad walks the overlay's buttons and A presses resume.
    click(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(count("PauseUI"), 1u);
    click(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    click(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_TRUE(shown("restart320.png"));
    click(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_TRUE(shown("resume320.png"));
    click(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(count("PauseUI"), 0u);
    EXPECT_FALSE(dump().get("directorPaused")->boolean);

    // Leaning the stick walks the buttons too, one step per lean.
    click(SDL_CONTROLLER_BUTTON_START);
    for (int lean = 0; lean < 3; ++lean) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767); // down
        frames(4);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
        frames(2);
    }
    EXPECT_TRUE(shown("home320.png"));
    click(SDL_CONTROLLER_BUTTON_B); // the back key resumes
    EXPECT_EQ(count("PauseUI"), 0u);

    // X is the whistle.
    auto calls = [&] {
        const jsontest::Value tree = dump();
        return jsontest::findNodes(tree, "MyUILayer")
            .at(0)
            ->get("fields")
            ->get("callRokCount")
            ->number;
    };
    ASSERT_EQ(calls(), 0);
    click(SDL_CONTROLLER_BUTTON_X); // no call yet: nothing
    EXPECT_EQ(calls(), 0);
}

TEST_F(GamepadTest, PullingThePadOutLetsGoOfWhatItHeld) {
    ASSERT_TRUE(plugIn()) << SDL_GetError();
    run->step(2);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    frames(3);
    EXPECT_EQ(run->input().fingersDown(), 1u) << "the d-pad holds the virtual finger";
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    frames(2);
    EXPECT_EQ(pads.count(), 0u);
    EXPECT_EQ(run->input().fingersDown(), 0u);

    // Plugged in again, it works again.
    ASSERT_TRUE(plugIn()) << SDL_GetError();
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    frames(2);
    EXPECT_EQ(run->input().fingersDown(), 1u);
}

TEST(GamepadMappingFile, LivesInTheUserDataFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/tam-adventure/gamecontrollerdb.txt"},
        {nullptr, "/home/p", "/home/p/.local/share/tam-adventure/gamecontrollerdb.txt"},
        {"", "/home/p", "/home/p/.local/share/tam-adventure/gamecontrollerdb.txt"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(platform::userMappingFile(), c.path) << (c.xdg ? c.xdg : "-");
    }
}

TEST(GamepadMappingFile, IsReadWhenPresentAndNothingIsCreatedWhenNot) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / "tam-gamepad-data";
    fs::remove_all(data);
    fs::create_directories(data);
    const char* guid = "03000000de1100007a00000000000000";
    {
        ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
        platform::Gamepads pads;
        ASSERT_TRUE(pads.open());
        EXPECT_FALSE(fs::exists(data / "tam-adventure")) << "the game writes nothing";
    }
    fs::create_directories(data / "tam-adventure");
    std::ofstream(data / "tam-adventure" / "gamecontrollerdb.txt")
        << "# the player's own pad\n"
        << guid << ",Tam Test Pad,a:b0,b:b1,start:b7,leftx:a0,lefty:a1,platform:Linux,\n";
    {
        ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
        platform::Gamepads pads;
        ASSERT_TRUE(pads.open());
        char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
        ASSERT_NE(mapping, nullptr) << "the player's mapping was not read";
        EXPECT_NE(std::string(mapping).find("Tam Test Pad"), std::string::npos) << mapping;
        SDL_free(mapping);
    }
    fs::remove_all(data);
}

TEST(GamepadMappingFile, AHugeFileIsReadOnlyInPartWithOneLineSaid) {
    namespace fs = std::filesystem;
    const fs::path data =
        fs::temp_directory_path() / ("tam-gamepad-huge-" + std::to_string(getpid()));
    fs::create_directories(data / "tam-adventure");
    auto guid = [](int i) {
        char text[33];
        std::snprintf(text, sizeof text, "03000000%08x0000000000000000", i);
        return std::string(text);
    };
    {
        std::ofstream file(data / "tam-adventure" / "gamecontrollerdb.txt");
        for (int i = 0; i < 200'000; ++i)
            file << guid(i) << ",Pad " << i << ",a:b0,b:b1,platform:Linux,\n";
    }
    testing::internal::CaptureStderr();
    {
        ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
        platform::Gamepads pads;
        ASSERT_TRUE(pads.open());
        for (int i : {0, 9'999, 10'000, 199'999}) {
            char* mapping =
                SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid(i).c_str()));
            EXPECT_EQ(mapping != nullptr, i < 10'000) << i;
            SDL_free(mapping);
        }
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("stop at 10000 lines; the rest is ignored"), std::string::npos) << err;
    fs::remove_all(data);
}

TEST(DesktopGamepad, TheWindowedGameTakesAPadPluggedInBeforeItStarted) {
    // The desktop host on SDL's dummy display, recording the stick it reads each frame. The
    // dummy display gives the window no focus, and a pad is
    // heard only with focus unless SDL is told otherwise before its joysticks start.
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv background("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const int device = attachTestPad();
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tam-desktop-pad-" + std::to_string(getpid()) + ".txt"))
                                 .string();
    platform::Options options;
    options.window = platform::WindowSize{540, 960};
    options.frames = 20;
    platform::ScriptWriter recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(path, error)) << error;
    platform::HostSetup setup;
    setup.options = &options;
    setup.assetFolder = TAM_ASSET_DIR;
    setup.recorder = &recorder;
    ASSERT_EQ(platform::runDesktop(setup), 0);
    // The host has shut SDL down, the virtual pad with it.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    const std::string recorded = text.str();
    EXPECT_NE(recorded.find("\n0 stick 1 0\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\n19 stick 1 0\n"), std::string::npos) << recorded;
}

} // namespace
