// InputScript: a session's input as text, one event per line, frames counting from 0 and
// coordinates in design points:
//
//   F down ID X Y     a finger goes down          F tap X Y    down at F, up at F + 1
//   F move ID X Y     it moves                    F key NAME   pressed at F, released at F + 1
//   F up ID X Y       it lifts                    F stick DX DY  a gamepad stick's deflection
//                                                               in frame F (-1 to 1, y up)
//   F background      the game goes to the background (a window minimised, a tab hidden)
//   F foreground      and comes back; a window takes no steps in between, so a recording
//                     has both at the same frame
//
// `#` starts a comment. A recording starts with settings lines, which replay needs to be exact
// and which apply unless the command line sets them itself:
//
//   clock-ms T        the wall clock at frame 0, as --clock-ms T
//   window WxH        the frame size the game was launched with, as --window WxH
// Finger ids are 0 to kMaxScriptTouchId; the host keeps the ids above
// for its own fingers (taps, the keyboard's virtual finger). The parser checks that every
// finger goes down before it moves or lifts, so that a replay means what it says. The writer
// prints the same format, so a recording replays as it was played.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/OutputFile.h"
#include "engine/input/Keyboard.h"
#include "replay/Values.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kMaxScriptTouchId = 999;

// One thing a person does: a finger, a tap, a key press, leaving the game and coming back.
struct HostEvent {
    enum class Kind { Down, Move, Up, Tap, Key, Stick, Background, Foreground };
    Kind kind = Kind::Tap;
    int id = 0;   // Down, Move, Up
    eng::Vec2 at; // Down, Move, Up, Tap: design points; Stick: deflection
    eng::KeyCode key = eng::KeyCode::Escape; // Key
    bool operator==(const HostEvent&) const = default;

    static HostEvent finger(Kind kind, int id, eng::Vec2 at) {
        HostEvent e;
        e.kind = kind;
        e.id = id;
        e.at = at;
        return e;
    }
    static HostEvent down(int id, eng::Vec2 at) { return finger(Kind::Down, id, at); }
    static HostEvent move(int id, eng::Vec2 at) { return finger(Kind::Move, id, at); }
    static HostEvent up(int id, eng::Vec2 at) { return finger(Kind::Up, id, at); }
    static HostEvent tap(eng::Vec2 at) { return finger(Kind::Tap, 0, at); }
    // Lasts one frame: a held stick is one event per frame.
    static HostEvent stick(eng::Vec2 deflection) { return finger(Kind::Stick, 0, deflection); }
    static HostEvent application(bool background) {
        HostEvent e;
        e.kind = background ? Kind::Background : Kind::Foreground;
        return e;
    }
    static HostEvent press(eng::KeyCode key) {
        HostEvent e;
        e.kind = Kind::Key;
        e.key = key;
        return e;
    }
};

struct ScriptEvent {
    long frame = 0;
    HostEvent event;
    int line = 0; // in the script's text, from 1
};

struct InputScript {
    // Sorted by frame; events of one frame keep their order in the text.
    std::vector<ScriptEvent> events;
    // The last frame the script acts in (a tap's or key's release counts), or -1 when empty.
    long lastFrame() const;
    // What its settings lines set; the rest stays as a command line without options has it.
    ReplaySettings settings;
};

// `name` is only used in error messages: "NAME:LINE: what is wrong". A script past the caps
// of Limits.h (lines, bytes, the length of a line) is refused at the line that passes them.
std::optional<InputScript> parseInputScript(std::string_view text, const std::string& name,
                                            std::string& error);
// The same read from a regular file or a pipe a line at a time, so that memory follows the
// events kept and not the file's size; a device, a folder or a file that cannot be opened is
// refused with the reason.
std::optional<InputScript> loadInputScript(const std::string& path, std::string& error);

// One script line, without the line feed. Floats print in their shortest exact form.
std::string formatEvent(long frame, const HostEvent& event);

// Writes events as a script, a whole line at a time and straight to the file, so a session that
// is killed still leaves what it recorded. The file is made under a temporary name beside its
// target and takes its place once the game has launched (writeSettings); after a launch that
// failed, discard() leaves the target as it was. A write that fails (a full disk) is cut back to
// the last whole line, said on stderr at once and once, and stops the recording; the game goes on,
// and close() then fails so that the run does not pass for a success.
class ScriptWriter {
public:
    ScriptWriter() = default;
    ScriptWriter(const ScriptWriter&) = delete;
    ScriptWriter& operator=(const ScriptWriter&) = delete;
    ~ScriptWriter();

    // False (with `error` filled) when the file cannot be created.
    bool open(const std::string& path, std::string& error);
    void write(long frame, const HostEvent& event);
    // The settings lines, once the game has launched and before the first event; the recording
    // then takes its place under its name.
    void writeSettings(std::int64_t clockMs, const WindowSize& window);
    bool isOpen() const { return file_.isOpen(); }
    bool isPlaced() const { return file_.isPlaced(); }
    // Closes the file, in its place; false when any write or the close failed, with `error`
    // filled unless that was already said.
    bool close(std::string& error);
    // Removes the recording when it has not taken its place yet (the game never launched), so
    // that the file it is named for stays as it was.
    void discard();

private:
    void put(const std::string& text);

    eng::OutputFile file_;
    std::string path_;
    std::string failure_; // why the first failed write failed; empty while all is well
};

} // namespace platform
