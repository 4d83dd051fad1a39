/*
 * Reads input scripts into events sorted by frame, and writes events back as lines the same parser
 * accepts. parseInputScript and loadInputScript differ only in where lines come from: both pass
 * them one by one to a ScriptParser, then call finish, which sorts the events and checks the
 * finger order. The first problem ends the parse with a "name:line: problem" message. ScriptWriter
 * goes the other way: open, writeSettings, a write per event, then close. Its failure_ text
 * doubles as a flag that stops further output after the first failed write.
 */
#include "replay/InputScript.h"

#include "engine/core/Echo.h"
#include "engine/core/LineReader.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "replay/Limits.h"
#include "replay/Numbers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <system_error>

namespace platform {
namespace {

// The words are views into the caller's line and are valid only as long as its buffer. Counting
// '\r' as a blank lets files with Windows line endings parse alike.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        // Trailing blanks leave start at the end of the line, and this test keeps them from adding
        // an empty word.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T> std::optional<T> parseNumber(std::string_view text) {
    if constexpr (std::is_floating_point_v<T>) {
        return parseFloat(text);
    } else {
        T value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole word must be used up, so "12x" is refused although from_chars reads 12 from
        // it. A number too large for T comes back as an error in ec.
        if (ec != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }
}

// Holds no minus sign of its own: the message in parseLine writes "each -" right before it, which
// gives the range from negative to positive.
const std::string kCoordinates =
    std::to_string(long(kMaxCoordinate)) + " to " + std::to_string(long(kMaxCoordinate));

// A word of the script as an error message shows it: quoted, escaped and cut.
std::string quoted(std::string_view word, std::string_view second = {}) {
    return eng::echoed(second.empty() ? std::string(word)
                                      : std::string(word) + " " + std::string(second));
}

struct Verb {
    const char* name;
    HostEvent::Kind kind;
    const char* usage; // what follows the verb
    std::size_t words; // number of words after the verb
};

// parseLine relies on two things here: words must equal the number of words in usage, and a usage
// that starts with 'I' means a finger id comes first. A new verb has to keep to both.
constexpr Verb kVerbs[] = {
    {"down", HostEvent::Kind::Down, "ID X Y", 3},
    {"move", HostEvent::Kind::Move, "ID X Y", 3},
    {"up", HostEvent::Kind::Up, "ID X Y", 3},
    {"tap", HostEvent::Kind::Tap, "X Y", 2},
    {"key", HostEvent::Kind::Key, "NAME", 1},
    {"stick", HostEvent::Kind::Stick, "DX DY", 2},
    {"background", HostEvent::Kind::Background, "nothing", 0},
    {"foreground", HostEvent::Kind::Foreground, "nothing", 0},
};

// The settings a script may hold: the options that change the game a replay must play.
constexpr const char* kSettings[] = {"clock-ms", "window"};

bool isSetting(std::string_view word) {
    return std::find(std::begin(kSettings), std::end(kSettings), word) != std::end(kSettings);
}

// Parses a settings line; an error text when it is bad.
std::optional<std::string> parseSetting(const std::vector<std::string_view>& words,
                                        ReplaySettings& settings) {
    if (words.size() != 2)
        return std::string(words[0]) + " expects one value, as --" + std::string(words[0]) +
               " does";
    // applySetting takes options as the command line spells them, hence the added "--". Its known
    // result is not read, since the caller has already matched the word with isSetting.
    bool known = false;
    return applySetting(settings, "--" + std::string(words[0]), std::string(words[1]), known);
}

// Parses one line that holds an event; an error text when it is bad.
std::optional<std::string> parseLine(const std::vector<std::string_view>& words, ScriptEvent& out) {
    auto frame = parseNumber<long>(words[0]);
    if (!frame || *frame < 0 || *frame > kMaxFrame)
        return quoted(words[0]) + " is not a frame number (0 to " + std::to_string(kMaxFrame) + ")";
    out.frame = *frame;
    if (words.size() < 2)
        return std::string("an event is missing after the frame (down, move, up, tap, key, stick, "
                           "background, foreground)");
    const Verb* verb = nullptr;
    for (const Verb& v : kVerbs)
        if (words[1] == v.name)
            verb = &v;
    if (!verb)
        return quoted(words[1]) +
               " is not an event (down, move, up, tap, key, stick, background, foreground)";
    // The subtraction is unsigned and cannot wrap, because fewer than two words has already
    // returned. From here on every word the verb needs is known to exist.
    if (words.size() - 2 != verb->words)
        return std::string(verb->name) + " expects " + verb->usage;
    out.event = HostEvent{};
    out.event.kind = verb->kind;
    // Background and foreground end here; reading words[2] for them would run past the end of the
    // vector.
    if (verb->words == 0)
        return std::nullopt;
    std::size_t next = 2;
    // With an id, next becomes 3 and the point is read from words 3 and 4; for a tap or a stick it
    // stays 2 and the point is words 2 and 3.
    if (verb->usage[0] == 'I') {
        auto id = parseNumber<int>(words[next]);
        if (!id || *id < 0 || *id > kMaxScriptTouchId)
            return quoted(words[next]) + " is not a finger id (0 to " +
                   std::to_string(kMaxScriptTouchId) + ")";
        out.event.id = *id;
        ++next;
    }
    if (verb->kind == HostEvent::Kind::Key) {
        auto key = eng::keyFromName(words[next]);
        if (!key)
            return quoted(words[next]) + " is not a key (" + eng::keyNameList() + ")";
        out.event.key = *key;
        return std::nullopt;
    }
    auto x = parseNumber<float>(words[next]);
    auto y = parseNumber<float>(words[next + 1]);
    if (!x || !y || std::abs(*x) > kMaxCoordinate || std::abs(*y) > kMaxCoordinate)
        return quoted(words[next], words[next + 1]) +
               " is not a point X Y in design points (each -" + kCoordinates + ")";
    out.event.at = {*x, *y};
    // A stick passes the wider coordinate check first, then this one: "5 stick 0.5 -1" is
    // accepted, "5 stick 2 0" is not.
    if (verb->kind == HostEvent::Kind::Stick && (std::abs(*x) > 1 || std::abs(*y) > 1))
        return quoted(words[next], words[next + 1]) + " is not a stick deflection (each -1 to 1)";
    return std::nullopt;
}

// Fingers must go down before they move or lift, and not go down twice.
std::optional<std::string> checkFingers(const InputScript& script, int& badLine) {
    std::set<int> down;
    for (const ScriptEvent& e : script.events) {
        // Set before the checks, so that on a failure the caller finds the line of the offending
        // event here.
        badLine = e.line;
        const int id = e.event.id;
        switch (e.event.kind) {
        case HostEvent::Kind::Down:
            if (!down.insert(id).second)
                return "finger " + std::to_string(id) + " goes down again without lifting";
            break;
        case HostEvent::Kind::Move:
        case HostEvent::Kind::Up:
            if (!down.count(id))
                return "finger " + std::to_string(id) + " is not down (add a 'down' first)";
            if (e.event.kind == HostEvent::Kind::Up)
                down.erase(id);
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

// Writes 0 for an infinity or NaN, so that a recorded line still holds a plain number.
std::string shortest(float value) {
    return std::isfinite(value) ? shortestText(value) : std::string("0");
}

// Reads a script a line at a time, so that memory follows the events kept; the caps bound
// what a file can make it hold.
class ScriptParser {
public:
    // Only a reference to the name is kept, so the string must outlive the parser.
    explicit ScriptParser(const std::string& name) : name_(name) {}

    // False with `error` filled when the line is bad or the script passes a cap.
    bool line(std::string_view line, std::uint64_t bytesSoFar, std::string& error) {
        // Blank and comment lines count too, so that the number in a message matches the one an
        // editor shows, and so that they cannot get round the line cap.
        ++lineNumber_;
        if (lineNumber_ > kMaxScriptLines || bytesSoFar > kMaxScriptBytes)
            return fail(error, lineNumber_, capText());
        // Some editors start a UTF-8 file with a byte-order mark.
        if (lineNumber_ == 1 && line.starts_with("\xef\xbb\xbf"))
            line.remove_prefix(3);
        // A '#' starts a comment anywhere in the line, also after an event.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::vector<std::string_view> words = splitWords(line);
        if (words.empty())
            return true;
        // Has to come before parseLine, which would take the setting's name for a bad frame
        // number.
        if (isSetting(words[0])) {
            if (auto problem = parseSetting(words, script_.settings))
                return fail(error, lineNumber_, *problem);
            return true;
        }
        ScriptEvent event;
        // Kept with the event because checkFingers runs after the sort, when the position in the
        // list no longer tells the line.
        event.line = lineNumber_;
        if (auto problem = parseLine(words, event))
            return fail(error, lineNumber_, *problem);
        script_.events.push_back(event);
        return true;
    }

    bool tooLong(std::string& error) {
        // An overlong line is never handed to line(), so the counter still stands at the one
        // before it; hence the + 1.
        return fail(error, lineNumber_ + 1,
                    "the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
    }

    std::optional<InputScript> finish(std::string& error) {
        // Lines may stand in any frame order. The sort must be stable: a down and a move of one
        // finger in the same frame have to stay in the order written, or checkFingers would refuse
        // them.
        std::stable_sort(
            script_.events.begin(), script_.events.end(),
            [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
        int badLine = 0;
        if (auto problem = checkFingers(script_, badLine)) {
            fail(error, badLine, *problem);
            return std::nullopt;
        }
        // The move is explicit because a returned member would otherwise be copied. It empties the
        // parser, so finish is the last call made on it.
        return std::move(script_);
    }

    static std::string capText() {
        return "the script passes " + std::to_string(kMaxScriptLines) + " lines or " +
               std::to_string(kMaxScriptBytes >> 20) + " MB, the most an input script may hold";
    }

private:
    bool fail(std::string& error, int line, const std::string& problem) {
        error = eng::printable(name_ + ":" + std::to_string(line) + ": " + problem);
        return false;
    }

    const std::string& name_;
    InputScript script_;
    int lineNumber_ = 0;
};

} // namespace

long InputScript::lastFrame() const {
    long last = -1;
    for (const ScriptEvent& e : events) {
        // HostInput releases a tap or a key in the frame after it goes down, so a script whose
        // last event is a tap in frame 10 needs frame 11 to finish it.
        const bool releasesLater =
            e.event.kind == HostEvent::Kind::Tap || e.event.kind == HostEvent::Kind::Key;
        last = std::max(last, e.frame + (releasesLater ? 1 : 0));
    }
    return last;
}

std::optional<InputScript> parseInputScript(std::string_view text, const std::string& name,
                                            std::string& error) {
    ScriptParser parser(name);
    std::uint64_t bytes = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a final newline, end is npos and substr takes all that is left. A text that does
        // end in a newline yields no extra empty line.
        const std::string_view line = text.substr(0, end);
        if (line.size() > kMaxScriptLineBytes)
            return parser.tooLong(error), std::nullopt;
        const std::size_t taken = end == std::string_view::npos ? text.size() : end + 1;
        bytes += taken;
        text.remove_prefix(taken);
        if (!parser.line(line, bytes, error))
            return std::nullopt;
    }
    return parser.finish(error);
}

std::optional<InputScript> loadInputScript(const std::string& path, std::string& error) {
    eng::LineReader reader(kMaxScriptLineBytes);
    std::string why;
    if (!reader.open(path, why)) {
        error = eng::printable("cannot read the input script " + eng::echoedPath(path) + ": " +
                               why + (why.starts_with("it is") ? "; name a file" : ""));
        return std::nullopt;
    }
    ScriptParser parser(path);
    std::string line;
    // Only the returns leave this loop. The break statements below leave the switch and go on to
    // the next line.
    for (;;) {
        switch (reader.next(line, why)) {
        case eng::LineReader::Result::Line:
            if (!parser.line(line, reader.bytesRead(), error))
                return std::nullopt;
            break;
        case eng::LineReader::Result::TooLong:
            parser.tooLong(error);
            return std::nullopt;
        case eng::LineReader::Result::Failed:
            error = "cannot read the input script " + eng::echoedPath(path) + ": " + why;
            return std::nullopt;
        case eng::LineReader::Result::End:
            return parser.finish(error);
        }
    }
}

// Must stay in step with parseLine, with the same verbs and the same word order, or recordings
// would not load. A background in frame 12 becomes "12 background".
std::string formatEvent(long frame, const HostEvent& event) {
    std::string line = std::to_string(frame) + " ";
    const std::string point = shortest(event.at.x) + " " + shortest(event.at.y);
    const std::string id = std::to_string(event.id) + " ";
    switch (event.kind) {
    case HostEvent::Kind::Down:
        return line + "down " + id + point;
    case HostEvent::Kind::Move:
        return line + "move " + id + point;
    case HostEvent::Kind::Up:
        return line + "up " + id + point;
    case HostEvent::Kind::Tap:
        return line + "tap " + point;
    case HostEvent::Kind::Key:
        return line + "key " + std::string(eng::keyName(event.key));
    case HostEvent::Kind::Stick:
        return line + "stick " + point;
    case HostEvent::Kind::Background:
        return line + "background";
    case HostEvent::Kind::Foreground:
        return line + "foreground";
    }
    return line;
}

// Covers a writer that was not closed explicitly. The error text is dropped, as a destructor has
// no caller to hand it to.
ScriptWriter::~ScriptWriter() {
    std::string ignored;
    close(ignored);
}

bool ScriptWriter::open(const std::string& path, std::string& error) {
    std::string why;
    if (!file_.open(path, why)) {
        error = "cannot write the recording " + eng::echoedPath(path) + ": " + why;
        return false;
    }
    path_ = path;
    failure_.clear();
    // The leading '#' makes the parser skip this header. It goes through put, so a failure here
    // already fills failure_ and silences later writes.
    put("# tam-adventure input recording: frame event arguments\n");
    return true;
}

void ScriptWriter::put(const std::string& text) {
    if (!file_.isOpen() || !failure_.empty())
        return;
    // Whole lines or nothing: a failed write is cut back, so the file stays a script that
    // replays up to its last line. Said at once, and once, while the game goes on.
    if (!file_.append(text, failure_))
        std::fprintf(stderr,
                     "tam-adventure: cannot write the recording %s: %s; it keeps what it had "
                     "up to its last whole line\n",
                     eng::echoedPath(path_).c_str(), failure_.c_str());
}

// Belongs after open and before the first event. The two lines use the names in kSettings, so a
// 960 by 540 window is written as "window 960x540" and read back by parseSetting.
void ScriptWriter::writeSettings(std::int64_t clockMs, const WindowSize& window) {
    put("clock-ms " + std::to_string(clockMs) + "\nwindow " + std::to_string(window.width) + "x" +
        std::to_string(window.height) + "\n");
    // The game has launched: the recording takes the place of the file it is named for. Until
    // now a failed launch left that file as it was; a recording that could not even hold its
    // first lines leaves it so too.
    if (failure_.empty() && !file_.place(failure_))
        std::fprintf(stderr, "tam-adventure: cannot write the recording %s: %s\n",
                     eng::echoedPath(path_).c_str(), failure_.c_str());
}

void ScriptWriter::write(long frame, const HostEvent& event) {
    put(formatEvent(frame, event) + "\n");
}

bool ScriptWriter::close(std::string& error) {
    // Closing again, or closing a writer that was never opened, does no work and just repeats
    // whether a failure was recorded.
    if (!file_.isOpen())
        return failure_.empty();
    // One that failed before it took its place would only replace the file with less.
    const bool keep = failure_.empty() || file_.isPlaced();
    std::string why;
    // The close stands first in the condition so that it runs even after an earlier failure. In
    // that case error is left unfilled and only the false result tells the caller, since put or
    // writeSettings has already printed the reason.
    if (!file_.close(keep, why) && failure_.empty()) {
        failure_ = why;
        error = "cannot write the recording " + eng::echoedPath(path_) + ": " + why;
    }
    return failure_.empty();
}

void ScriptWriter::discard() {
    // Once the recording has taken its place this does nothing, and the file stays open for
    // further events. Before that, the close with false gives up what was written.
    if (file_.isPlaced())
        return;
    std::string ignored;
    file_.close(false, ignored);
}

} // namespace platform
