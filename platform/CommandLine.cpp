/*
 * Turns the argument list into an Options or a message to print, and finds the asset folder to
 * use. parseCommandLine splits off each name and value, looks the name up in kOptions and passes
 * both to applyOption, which checks the value and stores it. The same rows feed helpText, so an
 * option that stores something needs a row in kOptions as well as handling in applyOption or
 * applySetting. takeScriptSettings and resolveAssetFolder work on options that are already parsed.
 */
#include "platform/CommandLine.h"

#include "engine/core/Echo.h"
#include "engine/core/LineReader.h"
#include "engine/core/Log.h"
#include "replay/Limits.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

constexpr const char* kProgram = "tam-adventure";

enum class Arg { None, Value };

struct OptionInfo {
    const char* name;
    Arg arg;
    const char* valueName;
    // A std::string, not a literal, because some rows put their limits into the text when the
    // table is built at program start.
    std::string help;
};

const OptionInfo kOptions[] = {
    {"--assets", Arg::Value, "DIR",
     "the asset folder (default: beside the program, or the installed one)"},
    {"--window", Arg::Value, "WxH",
     "the window's frame size in pixels (" + windowSidesText() + "; headless 540x960)"},
    {"--fullscreen", Arg::None, "", "start fullscreen (F11 toggles)"},
    {"--headless", Arg::None, "", "no window; fixed 1/60 s steps as fast as possible"},
    {"--frames", Arg::Value, "N", "stop after N frames (" + framesText() + ")"},
    {"--input", Arg::Value, "FILE", "replay an input script"},
    {"--record", Arg::Value, "FILE", "write the session's input as an input script"},
    {"--clock-ms", Arg::Value, "T",
     "fix the wall clock at T ms since the epoch (" + clockText() + ")"},
    {"--screenshot", Arg::Value, "F:PATH",
     "write frame F as PNG (repeatable; F " + framesText() + ")"},
    {"--dump", Arg::Value, "F:PATH",
     "write the node tree at frame F as JSON (repeatable; - is stdout)"},
    {"--monkey", Arg::Value, "SEED", "drive the game with seeded random input"},
    {"--renderer", Arg::Value, "auto|gpu|software",
     "the window's renderer: SDL's accelerated one or our own blender (auto: ours when GL "
     "runs in software or is missing)"},
    {"--mute", Arg::None, "", "start with the sound off (M toggles; headless plays none)"},
    {"--help", Arg::None, "", "show this help"},
    {"--version", Arg::None, "", "show the version"},
};

// Names must match in full, with no abbreviations. The pointer leads into the static table, so it
// stays valid; null means the option is unknown.
const OptionInfo* findOption(std::string_view name) {
    for (const OptionInfo& option : kOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

constexpr const char* kUsage = "usage: tam-adventure [options]\n"
                               "Plays tam-adventure in a window, or with --headless without one.\n";

// `withUsage`: an unknown option gets the help's first lines, a bad value only its own fix.
ParseResult failure(ParseResult result, const std::string& what, bool withUsage = false) {
    // The result keeps the options parsed so far, and messageToStdout stays false, which sends the
    // text to stderr.
    result.exitStatus = 2;
    result.message = std::string(kProgram) + ": " + what + "\n" + (withUsage ? kUsage : "") +
                     "try '" + kProgram + " --help' for every option\n";
    return result;
}

} // namespace

std::optional<std::string> applyOption(Options& o, std::string_view name,
                                       const std::string& value) {
    auto bad = [&](const std::string& expected) { return badValue(name, expected, value); };
    // The settings shared with recordings are tried first, into an empty ReplaySettings, so that
    // only a value given here is copied into the options. --window and --clock-ms have no branch
    // of their own below and come through isSetting.
    ReplaySettings settings;
    bool isSetting = false;
    if (auto problem = applySetting(settings, name, value, isSetting))
        return problem;
    if (name == "--assets") {
        if (value.empty())
            return bad("a folder");
        o.assets = value;
    } else if (isSetting) {
        if (settings.window)
            o.window = settings.window;
        if (settings.clockMs)
            o.clockMs = settings.clockMs;
    } else if (name == "--fullscreen") {
        o.fullscreen = true;
    } else if (name == "--headless") {
        o.headless = true;
    } else if (name == "--mute") {
        o.mute = true;
    } else if (name == "--frames") {
        // A malformed or too large number leaves frames unset, which is an error here but means
        // the host's default when the option was not given.
        o.frames = parseUnsignedLong(value, kMaxFrame);
        if (!o.frames)
            return bad("a frame count from " + framesText());
    } else if (name == "--input" || name == "--record") {
        if (value.empty())
            return bad("a file");
        (name == "--input" ? o.input : o.record) = value;
    } else if (name == "--screenshot" || name == "--dump") {
        // Each use appends one more output, so several frames can be asked for; most other options
        // keep the last value given.
        auto output = parseFrameOutput(value);
        if (!output)
            return bad("FRAME:PATH with FRAME from " + framesText() + ", e.g. 119:home.png");
        (name == "--dump" ? o.dumps : o.screenshots).push_back(*output);
    } else if (name == "--renderer") {
        constexpr std::pair<std::string_view, RendererChoice> kChoices[] = {
            {"auto", RendererChoice::Auto},
            {"gpu", RendererChoice::Gpu},
            {"software", RendererChoice::Software}};
        // The comparison is exact and minds case: "gpu" is found, "GPU" reaches the end of the
        // table and is refused.
        const auto* choice = std::find_if(std::begin(kChoices), std::end(kChoices),
                                          [&](const auto& c) { return c.first == value; });
        if (choice == std::end(kChoices))
            return bad("auto, gpu or software");
        o.renderer = choice->second;
    } else if (name == "--monkey") {
        // The seed is optional so that 0 can be a real seed: it is the missing value, not zero,
        // that means no monkey.
        o.monkey = parseUnsignedUint64(value);
        if (!o.monkey)
            return bad("a seed (a whole number of 0 or more)");
    }
    // A name that matches no branch also ends here without an error. parseCommandLine has refused
    // unknown names before it calls this.
    return std::nullopt;
}

void takeScriptSettings(Options& options, const ReplaySettings& script) {
    // Run this after the command line is parsed, since a value already there wins. With --clock-ms
    // 5 given, a script's clock of 9 is ignored; its window still applies if --window was not
    // given.
    if (!options.clockMs)
        options.clockMs = script.clockMs;
    if (!options.window)
        options.window = script.window;
}

namespace {

// Every key and button the game knows, as --help lists them (the README and the man page say
// the same).
struct Control {
    const char* input;
    const char* does;
};
constexpr Control kControls[] = {
    {"mouse, touch", "a finger: drag the hero, press buttons, tap through dialogues"},
    {"arrows, WASD", "drag the hero; on a menu, move the focus between its buttons"},
    {"Space, Enter", "tap through a dialogue; on a menu, press the focused button"},
    {"Escape", "the back key: pause, resume, close the notebook"},
    {"X", "in a level: the whistle that calls Rok father"},
    {"N", "in a level: the notebook"},
    {"M", "sound off and on"},
    {"Minus, Equals", "sound quieter, louder"},
    {"F11", "fullscreen on and off"},
    {"F12", "save a screenshot into the pictures folder, under tam-adventure/"},
    {"pad stick, d-pad", "as the arrows (the stick faster the further it is pushed)"},
    {"pad A", "as Space"},
    {"pad B, Start", "as Escape"},
    {"pad X, pad Y", "as X and N"},
    {"pad Back", "as M"},
    {"pad shoulders", "as Minus and Equals"},
};

void addRow(std::string& text, std::string left, const std::string& right) {
    // The left column is 24 wide, but a longer entry still gets one space after it. "  --assets
    // DIR" has 14 characters and gets 10 spaces; "  --renderer auto|gpu|software" has 30 and grows
    // to 31, pushing its help text out of line.
    left.resize(std::max<std::size_t>(left.size() + 1, 24), ' ');
    text += left + right + "\n";
}

} // namespace

std::string helpText() {
    std::string text = kUsage;
    for (const OptionInfo& option : kOptions)
        addRow(text,
               std::string("  ") + option.name +
                   (option.arg == Arg::Value ? std::string(" ") + option.valueName : ""),
               option.help);
    text += "keys:\n";
    for (const Control& control : kControls)
        addRow(text, std::string("  ") + control.input, control.does);
    return text;
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so --dump=5:a=b.json gives the name --dump and the
        // value 5:a=b.json. An argument without leading dashes is left whole and then fails as an
        // unknown option.
        if (std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = std::string(arg.substr(eq + 1));
        }
        const OptionInfo* option = findOption(name);
        if (!option)
            return failure(result, "unknown option " + eng::echoed(arg), true);
        // Help and version end the parse at once: later arguments are not looked at, while a
        // mistake before them has already been reported.
        if (name == "--help") {
            result.exitStatus = 0;
            result.message = helpText();
            result.messageToStdout = true;
            return result;
        }
        if (name == "--version") {
            result.exitStatus = 0;
            result.message = std::string(kProgram) + " " + TAM_VERSION + "\n";
            result.messageToStdout = true;
            return result;
        }
        std::string value;
        if (option->arg == Arg::Value) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken as the value even if it starts with dashes; advancing
                // i keeps the loop from reading it again as an option.
                value = args[++i];
            } else {
                return failure(result,
                               std::string(name) + " needs a value (" + option->valueName + ")");
            }
        } else if (inlineValue) {
            return failure(result, std::string(name) + " takes no value");
        }
        // Options are applied from left to right, so for a single-valued one the last use wins. A
        // flag arrives with an empty value, which its branch ignores.
        if (auto error = applyOption(result.options, name, value))
            return failure(result, *error);
    }
    return result;
}

std::optional<std::string> resolveAssetFolder(const Options& options, std::string& error) {
    std::error_code ec;
    // This link exists on Linux. Where it cannot be read, ec is set and an empty path goes on,
    // which drops the two defaults that depend on the program's place.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return resolveAssetFolder(options, ec ? std::filesystem::path() : exe, error);
}

namespace {

// A folder the program found itself, whole: the message is there to say where it is.
std::string ownPath(const std::filesystem::path& folder) {
    return "'" + eng::printable(folder.string()) + "'";
}

// Whether `folder` is the game's asset folder: it holds the manifest and the manifest can be
// read. Empty when it is; else what is wrong, for the message.
std::string notAnAssetFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool isFolder = fs::is_directory(folder, ec);
    const fs::path path = folder / kAssetManifest;
    // The folder is tested first, so ec holds the error of the last check made: that of
    // is_directory if it said no, else that of exists. A missing folder or manifest is left to the
    // plainer messages below.
    const bool present = isFolder && fs::exists(path, ec);
    // A folder one may not look into says so, not that it is empty.
    if (ec && ec != std::errc::no_such_file_or_directory)
        return "cannot read it: " + ec.message();
    if (!isFolder)
        return "it is not a folder";
    if (!present)
        return std::string("it has no ") + kAssetManifest;
    eng::LineReader manifest(4096);
    std::string why, line;
    // Opening is not enough: a first line is read too, so that a manifest which opens but fails on
    // reading is refused. What the line says is not checked.
    if (!manifest.open(path.string(), why) ||
        manifest.next(line, why) == eng::LineReader::Result::Failed)
        return "cannot read its " + std::string(kAssetManifest) + ": " + why;
    return {};
}

} // namespace

std::optional<std::string> resolveAssetFolder(const Options& options,
                                              const std::filesystem::path& executable,
                                              std::string& error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> defaults;
    if (!executable.empty()) {
        // A build tree has the folder beside the program; an install has it in
        // PREFIX/share beside PREFIX/bin.
        const fs::path dir = executable.parent_path();
        defaults.push_back(dir / "assets");
        // For /opt/tam/bin/game this gives /opt/tam/share/tam-adventure/assets. The dots are
        // folded in the text alone, without looking at the disk, which keeps the path readable in
        // messages.
        defaults.push_back((dir / ".." / "share" / kProgram / "assets").lexically_normal());
    }
    // This one is relative to the current folder, so it depends on where the program was started.
    defaults.push_back("assets");
    // The defaults are searched even when --assets was given, because the error for a bad folder
    // names the installed one. The first match wins, and later folders are not opened.
    std::optional<fs::path> found;
    for (const fs::path& folder : defaults)
        if (!found && notAnAssetFolder(folder).empty())
            found = folder;
    const std::string build =
        "build it with 'cmake --build --preset release' (it appears beside the program), "
        "install with 'cmake --install', or name one with --assets DIR\n";
    if (!options.assets.empty()) {
        // A folder the user named is used or refused; a default does not silently take its place.
        const std::string wrong = notAnAssetFolder(options.assets);
        if (wrong.empty())
            return options.assets;
        error = std::string(kProgram) + ": --assets " + eng::echoedPath(options.assets) +
                " is not the game's asset folder: " + wrong + "; " +
                (found ? "the installed assets are in " + ownPath(*found) + "\n" : build);
        return std::nullopt;
    }
    if (found)
        return found->string();
    error = std::string(kProgram) + ": no asset folder at";
    // Lists each place tried, with a comma after all but the last, which is recognized by its
    // address in the vector.
    for (const fs::path& folder : defaults)
        error += " " + ownPath(folder) + (&folder == &defaults.back() ? "" : ",");
    error += "\n" + build;
    return std::nullopt;
}

} // namespace platform
