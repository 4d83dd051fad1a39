/*
 * Feeds host events through HostInput and compares what a layer in the running scene hears, as a
 * text log with one line per touch or key. In each frame the listener is given the frame number,
 * the events go in, flush handles them and the engine steps once, so log lines carry the right
 * frame only in that order. The recording tests go round once more: what the recorder wrote is
 * parsed as a script and played into a new HostInput, and the two logs are compared.
 */
#include "replay/HostInput.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

using platform::HostEvent;
using platform::HostInput;
using Kind = HostEvent::Kind;

// Writes down every touch and key it hears, with the frame it came in.
class Listener : public eng::Layer {
public:
    static Listener* create() { return eng::createAndInit<Listener>(); }
    bool init() override {
        if (!Layer::init())
            return false;
        setTouchEnabled(true);
        setKeyboardEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<eng::Touch*>& t) override { note("began", t); }
    void onTouchesMoved(const std::vector<eng::Touch*>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<eng::Touch*>& t) override { note("ended", t); }
    bool onKeyPressed(eng::KeyCode key) override {
        line("press " + std::string(eng::keyName(key)));
        return false;
    }
    void onKeyReleased(eng::KeyCode key) override {
        line("release " + std::string(eng::keyName(key)));
    }
    std::string log;
    // Set from outside before each flush; the layer does not count frames itself, and a stale
    // value would put the wrong number on every line.
    long frame = 0;

private:
    void line(const std::string& what) { log += std::to_string(frame) + " " + what + "\n"; }
    // An event carrying several touches gives one line for each, in the order they came. %g drops
    // trailing zeros, so 10 is logged as 10 and 2.25 as 2.25.
    void note(const char* what, const std::vector<eng::Touch*>& touches) {
        for (eng::Touch* t : touches) {
            char at[64];
            std::snprintf(at, sizeof at, " %d %g,%g", t->getID(), t->getLocation().x,
                          t->getLocation().y);
            line(what + std::string(at));
        }
    }
};

class HostInputTest : public tamtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Scene* s = eng::Scene::create();
        listener = Listener::create();
        // The listener pointer is only borrowed by the test; the layer hears events as part of the
        // scene that runScene starts.
        s->addChild(listener);
        runScene(s);
    }
    // Runs frames 0..frames-1, feeding `script` events by frame.
    void play(HostInput& input, const platform::InputScript& script, long frames) {
        // The player is given the script's address, so the script must live until the loop is
        // done; the temporaries passed by the tests do, since they last until the whole call ends.
        platform::ScriptPlayer player(&script);
        for (long f = 0; f < frames; ++f) {
            listener->frame = f;
            player.feed(f, input);
            input.flush(f);
            step(1);
        }
    }
    // Plays `script` as play() does while recording it; the recording's text.
    std::string recordWhilePlaying(const platform::InputScript& script, long frames) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("tam-host-input-" + std::to_string(getpid()) + ".txt");
        {
            platform::ScriptWriter writer;
            std::string error;
            EXPECT_TRUE(writer.open(path.string(), error)) << error;
            // Declared after the writer and so destroyed before it, which keeps the recorder
            // pointer valid for the input's whole life.
            HostInput input;
            input.setRecorder(&writer);
            play(input, script, frames);
        }
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::filesystem::remove(path);
        return text.str();
    }
    platform::InputScript parse(const std::string& text) {
        std::string error;
        auto script = platform::parseInputScript(text, "t", error);
        EXPECT_TRUE(script) << error;
        // A script that does not parse has already failed the test above; the empty one lets the
        // rest run without reading an empty optional.
        return script.value_or(platform::InputScript{});
    }
    Listener* listener = nullptr;
};

TEST_F(HostInputTest, ScriptEventsBecomeTheHostsTouchesAndKeys) {
    HostInput input;
    // Fourteen frames, 0 to 13, because the key pressed in frame 12 is released one frame later.
    play(input,
         parse("0 down 3 10 20\n1 move 3 15 25\n2 up 3 15 25\n"
               "3 tap 270 50\n"
               "5 key escape\n"
               "7 key space\n"
               "9 key right\n10 key right\n10 key up\n"
               "12 key x\n"),
         14);
    // Key lines in consecutive frames make one held key: right is named in 9 and 10, pressed once
    // in 9 and released in 11. In frame 10 both axes move their full 8 points, from 278,480 to
    // 286,488, so a diagonal is not slowed down.
    EXPECT_EQ(listener->log, "0 began 3 10,20\n"
                             "1 moved 3 15,25\n"
                             "2 ended 3 15,25\n"
                             "3 began 1000 270,50\n"
                             "4 ended 1000 270,50\n"
                             "5 press escape\n"
                             "6 release escape\n"
                             // Space taps the point no button covers, then is a key too.
                             "7 began 1000 270,555\n"
                             "7 press space\n"
                             "8 release space\n"
                             "8 ended 1000 270,555\n"
                             // An arrow is a key while held; the virtual finger starts
                             // mid-screen and moves 8 points a frame.
                             "9 press right\n"
                             "9 began 2000 270,480\n"
                             "9 moved 2000 278,480\n"
                             "10 press up\n"
                             "10 moved 2000 286,488\n"
                             "11 release right\n"
                             "11 release up\n"
                             "11 ended 2000 286,488\n"
                             "12 press x\n"
                             "13 release x\n");
    EXPECT_EQ(input.fingersDown(), 0u);
}

TEST_F(HostInputTest, TapsTakeFreeIdsUpToTheLimitAndNeverTheVirtualFingers) {
    HostInput input;
    std::string text;
    // The <= makes one tap more than the limit: 1001 taps for 1000 places.
    for (int i = 0; i <= platform::kMaxTapsDown; ++i)
        text += "0 tap 1 1\n";
    text += "1 tap 2 2\n1 key right\n";
    // The capture has to start before play, since the message is written while frame 0 is handled.
    // Comparing the whole text also proves that it is said once.
    testing::internal::CaptureStderr();
    // The 2007 lines counted below are 1000 begins in frame 0 and their 1000 ends in frame 1, then
    // in frame 1 the new tap, the key press and the virtual finger's begin and move, and in frame
    // 2 the key release and the ends of both fingers.
    play(input, parse(text), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tam-adventure: more than 1000 taps at once in frame 0; the taps past that are "
              "dropped\n");
    // Frame 0: ids 1000 to 1999, the last tap dropped; frame 1 takes the first id lifted.
    // The right arrow is a key as well: pressed in frame 1, released in frame 2.
    EXPECT_EQ(std::count(listener->log.begin(), listener->log.end(), '\n'), 2000 + 7);
    // Ids start at 1000, so the thousandth tap has 1999, and the virtual finger's 2000 lies just
    // past the range.
    EXPECT_NE(listener->log.find("0 began 1999 1,1\n"), std::string::npos);
    EXPECT_NE(listener->log.find("1 began 1000 2,2\n1 press right\n1 began 2000 270,480\n"),
              std::string::npos)
        << listener->log.substr(listener->log.size() - 200);
    EXPECT_EQ(input.fingersDown(), 0u);
}

TEST_F(HostInputTest, HeldKeysAndOverlappingTapsRecordAScriptThatReplaysTheSameEvents) {
    const auto path = std::filesystem::temp_directory_path() / "tam-host-input-record.txt";
    std::string original;
    {
        // This test drives the input by hand instead of through play, because keyDown and keyUp
        // can hold a key over frames in a way a script spells out frame by frame.
        platform::ScriptWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(path.string(), error)) << error;
        HostInput input;
        input.setRecorder(&writer);
        // A desktop session: a left arrow held for four frames, Escape held for three, two
        // taps in one frame, and a finger.
        for (long f = 0; f < 12; ++f) {
            listener->frame = f;
            if (f == 1)
                input.keyDown(eng::KeyCode::Left);
            // Both keys go up before frame 5 is flushed, so frame 4 is the last in which the arrow
            // is held.
            if (f == 5) {
                input.keyUp(eng::KeyCode::Left);
                input.keyUp(eng::KeyCode::Escape);
            }
            if (f == 2)
                input.keyDown(eng::KeyCode::Escape);
            if (f == 3) {
                // Both taps are down at the same time and need different ids, which the replay has
                // to hand out in the same order.
                input.push(HostEvent::tap({100, 100}));
                input.push(HostEvent::tap({200, 200}));
                // Fractions that binary floats hold exactly, so a recording that rounded them
                // would show in the log.
                input.push(HostEvent::down(0, {1.5f, 2.25f}));
            }
            if (f == 6)
                input.push(HostEvent::up(0, {3, 4}));
            input.flush(f);
            step(1);
        }
        // Kept as a copy because the same listener hears the replay and its log is cleared first.
        original = listener->log;
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // One line per frame the arrow was held, so the replay holds it as long.
    for (const char* line :
         {"\n1 key left\n", "\n2 key left\n", "\n3 key left\n", "\n4 key left\n"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line << text.str();
    // A line for frame 5 would make the replay hold the arrow one frame too long.
    EXPECT_EQ(text.str().find("5 key left"), std::string::npos) << text.str();

    listener->log.clear();
    // A new input, so that no held key, finger or tap id carries over from the recorded session.
    HostInput replay;
    play(replay, parse(text.str()), 12);
    // Escape was let go later by hand; the script releases it one frame after the press.
    EXPECT_NE(original.find("2 press escape\n"), std::string::npos) << original;
    // The hand-made session releases Escape in frame 5 and the replay in frame 3. That is the one
    // difference allowed, so lines naming the key are left out before the logs are compared.
    EXPECT_NE(original.find("5 release escape\n"), std::string::npos) << original;
    EXPECT_NE(listener->log.find("2 press escape\n"), std::string::npos) << listener->log;
    EXPECT_NE(listener->log.find("3 release escape\n"), std::string::npos) << listener->log;
    auto withoutEscape = [](std::string s) {
        std::string out, line;
        std::istringstream lines(s);
        while (std::getline(lines, line))
            if (line.find("escape") == std::string::npos)
                out += line + "\n";
        return out;
    };
    EXPECT_EQ(withoutEscape(listener->log), withoutEscape(original));
    std::filesystem::remove(path);
}

TEST_F(HostInputTest, StickDragsTheVirtualFingerByItsDeflectionAndItsRecordingReplays) {
    // Full deflection is 8 points a frame. Frame 0 moves 0.5 * 8 = 4, to 274; in frame 1 the stick
    // and the arrow add up to 1.5 but are held to 1, so x goes to 282. Frame 4 moves -2 and 6 from
    // mid-screen, not from where the finger was lifted, and its -0.25 is too small to press left.
    const platform::InputScript script = parse("0 stick 0.5 0\n"
                                               "1 stick 0.5 0\n1 key right\n"
                                               "2 stick 0 -1\n"
                                               "4 stick -0.25 0.75\n");
    // Six frames, so that the release in frame 5 is heard and the stick's last lean is seen to
    // end.
    const std::string recorded = recordWhilePlaying(script, 6);
    // Leaning half way or more along one axis holds that arrow key as well.
    const std::string expected = "0 press right\n"
                                 "0 began 2000 270,480\n"
                                 "0 moved 2000 274,480\n"
                                 // With an arrow the same way, no faster than full speed.
                                 "1 moved 2000 282,480\n"
                                 "2 release right\n"
                                 "2 press down\n"
                                 "2 moved 2000 282,472\n"
                                 // A frame without a stick event lets go.
                                 "3 release down\n"
                                 "3 ended 2000 282,472\n"
                                 "4 press up\n"
                                 "4 began 2000 270,480\n"
                                 "4 moved 2000 268,486\n"
                                 "5 release up\n"
                                 "5 ended 2000 268,486\n";
    EXPECT_EQ(listener->log, expected);

    listener->log.clear();
    HostInput replay;
    play(replay, parse(recorded), 6);
    // The replay must also press and release the arrow keys the stick held, without pressing any
    // of them twice.
    EXPECT_EQ(listener->log, expected) << recorded;
}

TEST_F(HostInputTest, OneFingerDownUpDownIsTwoTouchesInTurnAndRecordsAsItCame) {
    // The finger lifts and goes down again, once in the very frame it lifted.
    const std::string text = "1 down 0 10 10\n"
                             "2 up 0 12 10\n"
                             "2 down 0 50 50\n"
                             "4 move 0 60 60\n"
                             "5 up 0 60 60\n"
                             "7 down 0 5 5\n";
    // The last down has no up, so the recording ends with finger 0 still held and the log ends on
    // its begin.
    const std::string recorded = recordWhilePlaying(parse(text), 9);
    const std::string expected = "1 began 0 10,10\n"
                                 "2 ended 0 12,10\n"
                                 "2 began 0 50,50\n"
                                 "4 moved 0 60,60\n"
                                 "5 ended 0 60,60\n"
                                 "7 began 0 5,5\n";
    // In frame 2 the end must come before the begin. Handling all begins first would start finger
    // 0 again while its first touch was still down.
    EXPECT_EQ(listener->log, expected);
    // The script must appear as one unbroken block, with its lines in the same order and nothing
    // added for the idle frames 3 and 6. Searching for it leaves room for other text before or
    // after.
    EXPECT_NE(recorded.find(text), std::string::npos) << recorded;
}

} // namespace
