// CommandLine: the program's options, parsed without side effects so that every good and bad
// command line can be checked in a table.
//
// parseCommandLine never exits and never prints: it returns the options, or the exit status
// and the text to print (help and version go to stdout with status 0, mistakes to stderr with
// status 2 and a hint on what to do).
#pragma once

#include "platform/Renderers.h"
#include "replay/Values.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Options {
    std::string assets; // empty: the folder beside the executable, then ./assets
    std::optional<WindowSize> window;
    bool fullscreen = false;
    bool headless = false;
    bool mute = false;
    std::optional<long> frames; // unset: the host's default
    std::string input;          // empty: no script
    std::string record;         // empty: no recording
    std::optional<std::int64_t> clockMs;
    std::vector<FrameOutput> screenshots;
    std::vector<FrameOutput> dumps;
    std::optional<std::uint64_t> monkey;
    RendererChoice renderer = RendererChoice::Auto;
};

struct ParseResult {
    Options options;
    // Set when the program should stop at once with this status, printing `message`.
    std::optional<int> exitStatus;
    std::string message;
    bool messageToStdout = false;
};

// `args` without the program name.
ParseResult parseCommandLine(const std::vector<std::string>& args);

// Sets one option (`name` with its dashes) as the command line would; an error text when the
// value is malformed. Input scripts read their settings lines with it.
std::optional<std::string> applyOption(Options& options, std::string_view name,
                                       const std::string& value);
// Takes into `options` the settings a recording holds (the script's clock and window), where
// the command line did not set them itself.
void takeScriptSettings(Options& options, const ReplaySettings& script);

// The one-line-per-option help text.
std::string helpText();

// The file every asset folder holds: the list of its files. A folder without it (an empty one,
// `/`, the source tree's art) is not one, and would only play placeholders.
inline constexpr const char* kAssetManifest = "manifest.txt";

// The asset folder to use: the one given; else `assets` beside the executable, then
// `../share/tam-adventure/assets` from the executable's folder (an install), then ./assets,
// the first that holds a readable manifest. `executable` is the program's real path (symlinks
// resolved; empty: unknown). nullopt with `error` filled (what is missing, and where the
// installed assets are) when the folder given or every default is no asset folder.
std::optional<std::string> resolveAssetFolder(const Options& options,
                                              const std::filesystem::path& executable,
                                              std::string& error);
// The same for this process's own executable.
std::optional<std::string> resolveAssetFolder(const Options& options, std::string& error);

} // namespace platform
