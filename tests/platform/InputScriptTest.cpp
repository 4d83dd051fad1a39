/*
 * Checks the text form of input scripts both ways: text is parsed into events sorted by frame plus
 * optional clock and window settings, and events are formatted back into lines that must parse to
 * equal values. Parsing gets the text, a name for use in messages and an error string; on bad
 * input no script comes back and the string tells the place and the problem. Parsed settings then
 * go on to the program's options, where they only fill gaps. The last test drives the recording
 * writer against a device that is always full.
 */
#include "replay/InputScript.h"
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using platform::HostEvent;
using platform::parseInputScript;
using Kind = HostEvent::Kind;

TEST(InputScript, ParsesEveryEventSortedByFrameWithCommentsAndBlankLines) {
    const char* text = "# a session\n"
                       "\n"
                       "10 down 0 270 300   # finger on\n"
                       "12 move 0 275.5 310\n"
                       "   14 up 0 275.5 310\r\n"
                       "3 tap 270 50\n"
                       "20 key escape\n"
                       "20 key left\n";
    std::string error;
    auto script = parseInputScript(text, "s.txt", error);
    ASSERT_TRUE(script) << error;
    // Asserted, not just expected, because the loop below indexes six entries.
    ASSERT_EQ(script->events.size(), 6u);
    struct Want {
        long frame;
        Kind kind;
        int line;
    };
    const Want want[] = {{3, Kind::Tap, 6}, {10, Kind::Down, 3}, {12, Kind::Move, 4},
                         {14, Kind::Up, 5}, {20, Kind::Key, 7},  {20, Kind::Key, 8}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(script->events[i].frame, want[i].frame) << i;
        EXPECT_EQ(script->events[i].event.kind, want[i].kind) << i;
        EXPECT_EQ(script->events[i].line, want[i].line) << i;
    }
    // 275.5 has an exact float value, so the comparison needs no tolerance.
    EXPECT_EQ(script->events[2].event.at, (eng::Vec2{275.5f, 310}));
    EXPECT_EQ(script->events[4].event.key, eng::KeyCode::Escape);
    EXPECT_EQ(script->events[5].event.key, eng::KeyCode::Left);
    // The key pressed at 20 is released at 21.
    EXPECT_EQ(script->lastFrame(), 21);
}

TEST(InputScript, BadLinesNameTheFileTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* says;
        // Rows that give only two strings get this place. The row where a finger goes down twice
        // overrides it, since its fault lies one line further on.
        const char* where = "bad.txt:2: ";
    };
    // Several rows sit just past a limit: -1000001, 2000000001, finger 1000 and deflection 1.01.
    // The rows for a negative clock and a window without a height expect the option's spelling
    // with leading dashes, although the script line has none.
    const Case cases[] = {
        {"x tap 1 2", "'x' is not a frame number"},
        {"-1 tap 1 2", "'-1' is not a frame number"},
        {"4", "an event is missing"},
        {"4 poke 1 2", "'poke' is not an event"},
        {"4 tap 1", "tap expects X Y"},
        {"4 tap 1 2 3", "tap expects X Y"},
        {"4 down 0 1", "down expects ID X Y"},
        {"4 down -1 1 2", "'-1' is not a finger id"},
        {"4 down 1000 1 2", "'1000' is not a finger id"},
        {"4 tap 1 nan", "is not a point"},
        {"4 tap 1e999 2", "is not a point"},
        {"4 tap 1 -1000001", "(each -1000000 to 1000000)"},
        // Control bytes are escaped and long words cut, so the message stays one short line.
        {"4 t\x1b[2Jap 1 2", "'t\\x1b[2Jap' is not an event"},
        {"4 tap 1 2\x07", "'1 2\\x07' is not a point"},
        {"4 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
         "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' is not an event"},
        // Cut before a character, never inside one.
        {"4 tap 999999999999999999999999999999999999999\xc3\xa9 2",
         "'999999999999999999999999999999999999999…' is not a point"},
        {"2000000001 tap 1 2", "'2000000001' is not a frame number (0 to 2000000000)"},
        {"4 key f5", "'f5' is not a key"},
        {"4 stick 0.5", "stick expects DX DY"},
        {"4 stick 1.01 0", "is not a stick deflection"},
        {"4 stick 0 -2", "is not a stick deflection"},
        {"4 move 3 1 2", "finger 3 is not down"},
        {"4 up 3 1 2", "finger 3 is not down"},
        {"4 down 0 1 2\n5 down 0 1 2", "finger 0 goes down again", "bad.txt:3: "},
        {"clock-ms", "clock-ms expects one value"},
        {"clock-ms 1 2", "clock-ms expects one value"},
        {"clock-ms -5", "--clock-ms expects milliseconds"},
        {"window 540", "--window expects WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = parseInputScript(std::string("1 tap 5 5\n") + c.text, "bad.txt", error);
        EXPECT_FALSE(script) << c.text;
        // Searching backwards from position 0 can match only there, so this asks whether the
        // message starts with the place.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(InputScript, ALeadingByteOrderMarkIsSkipped) {
    std::string error;
    // The literal is split because a hex escape takes every hex digit that follows: joined up, the
    // 3 would become part of the last byte's escape.
    auto script = parseInputScript("\xef\xbb\xbf"
                                   "3 tap 1 2\n",
                                   "s", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events.size(), 1u);
}

TEST(InputScript, FingerOrderIsCheckedAfterSortingByFrame) {
    // Written out of order, but in time the finger goes down first.
    std::string error;
    EXPECT_TRUE(parseInputScript("9 up 0 1 1\n2 down 0 1 1\n", "s", error)) << error;
}

TEST(InputScript, FormattedEventsParseBackToTheSameEvents) {
    // 0.1f has no exact decimal of a few digits, so the text must carry enough digits to give the
    // same float again.
    const HostEvent down = HostEvent::down(7, {0.1f, 959.75f});
    const HostEvent tap = HostEvent::tap({270, 50});
    const HostEvent key = HostEvent::press(eng::KeyCode::Space);
    const HostEvent stick = HostEvent::stick({-1, 0.3333333f});
    // The last line ends without a newline and must still be read. The down and the tap share
    // frame 4 and keep their order.
    const std::string text = platform::formatEvent(4, down) + "\n" + platform::formatEvent(4, tap) +
                             "\n" + platform::formatEvent(9, key) + "\n" +
                             platform::formatEvent(11, HostEvent::up(7, {3, 4})) + "\n" +
                             platform::formatEvent(12, stick);
    EXPECT_EQ(platform::formatEvent(4, tap), "4 tap 270 50");
    std::string error;
    auto script = parseInputScript(text, "s", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events.size(), 5u);
    EXPECT_EQ(script->events[0].event, down); // floats survive exactly
    EXPECT_EQ(script->events[1].event, tap);
    EXPECT_EQ(script->events[2].event, key);
    EXPECT_EQ(script->events[4].event, stick);
    // A stick lasts its own frame only.
    EXPECT_EQ(script->lastFrame(), 12);
}

TEST(InputScript, SettingsLinesGiveTheClockAndWindowTheCommandLineLacks) {
    std::string error;
    auto script = parseInputScript("# a recording\nclock-ms 1766560000123\nwindow 720x1280\n"
                                   "3 tap 270 305\n",
                                   "r.txt", error);
    ASSERT_TRUE(script) << error;
    // The two settings lines add no events.
    EXPECT_EQ(script->events.size(), 1u);
    // This value does not fit in 32 bits, so it also shows that the clock is not narrowed on the
    // way.
    EXPECT_EQ(script->settings.clockMs, 1766560000123);
    EXPECT_EQ(script->settings.window, (platform::WindowSize{720, 1280}));

    platform::Options bare;
    platform::takeScriptSettings(bare, script->settings);
    EXPECT_EQ(bare.clockMs, 1766560000123);
    EXPECT_EQ(bare.window, (platform::WindowSize{720, 1280}));
    // What the command line says itself wins.
    platform::Options given;
    given.clockMs = 5;
    given.window = platform::WindowSize{540, 960};
    platform::takeScriptSettings(given, script->settings);
    EXPECT_EQ(given.clockMs, 5);
    EXPECT_EQ(given.window, (platform::WindowSize{540, 960}));
}

TEST(InputScript, ARecordingThatCannotBeWrittenSaysSoAtOnceAndOnce) {
    platform::ScriptWriter writer;
    std::string error;
    // Capturing starts before the open because the message is already due by the time it returns.
    testing::internal::CaptureStderr();
    // Opening a full device succeeds; only writing to it fails, with the "no space" error. So the
    // open reports success even though the message has been printed.
    ASSERT_TRUE(writer.open("/dev/full", error)) << error;
    // Said with the first line that failed, while the game goes on.
    const std::string first = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, "tam-adventure: cannot write the recording '/dev/full': No space left on "
                     "device; it keeps what it had up to its last whole line\n");
    testing::internal::CaptureStderr();
    writer.writeSettings(0, {540, 960});
    // A hundred further writes would show up in the capture if the message were repeated.
    for (long f = 0; f < 100; ++f)
        writer.write(f, HostEvent::tap({1, 2}));
    // The failure still reaches the caller through the result, while the error string stays empty
    // so that the caller does not print it a second time.
    EXPECT_FALSE(writer.close(error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error, "") << "already said";
}

} // namespace
