// Values: what the command line and input scripts both read (frame-stamped outputs, window
// sizes, the settings a recording carries), parsed in one place so that `--window 540x960` and a
// script's `window 540x960` mean the same and are refused with the same words.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A frame-stamped output: `--screenshot F:PATH`, `--dump F:PATH` (PATH "-" is stdout).
struct FrameOutput {
    long frame = 0;
    std::string path;
    bool operator==(const FrameOutput&) const = default;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The settings a recording starts with, which make its replay exact.
struct ReplaySettings {
    std::optional<std::int64_t> clockMs;
    std::optional<WindowSize> window;
};

// Whole-string integer parse from 0 to `max`; no sign, no spaces, no trailing bytes.
std::optional<long> parseUnsignedLong(std::string_view text, long max);
std::optional<std::int64_t> parseUnsignedInt64(std::string_view text, std::int64_t max);
std::optional<std::uint64_t> parseUnsignedUint64(std::string_view text);

std::optional<WindowSize> parseWindow(std::string_view text);
std::optional<FrameOutput> parseFrameOutput(std::string_view text);

// The ranges as help and error messages say them.
const std::string& windowSidesText();
const std::string& framesText();
const std::string& clockText();

// "NAME expects EXPECTED, not 'VALUE'".
std::string badValue(std::string_view name, const std::string& expected, const std::string& value);

// Sets `--clock-ms` or `--window` (the name with its dashes); an error text when the value is
// malformed. False `known` for any other name.
std::optional<std::string> applySetting(ReplaySettings& settings, std::string_view name,
                                        const std::string& value, bool& known);

} // namespace platform
