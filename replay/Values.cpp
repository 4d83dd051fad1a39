/*
 * Text from options and script settings becomes checked values here, and a refusal is nullopt or
 * an error text. Every number goes through one digits-only parser with an inclusive upper limit,
 * and the range texts are built from the same constants as the checks, so a message cannot
 * disagree with what is accepted.
 */
#include "replay/Values.h"

#include "engine/core/Echo.h"
#include "replay/Limits.h"

#include <charconv>
#include <system_error>

namespace platform {
namespace {

// The first character must be a digit because from_chars would take a minus sign, even "-0".
// Leading zeros pass, so "007" is 7, while a number too large for T fails in from_chars before it
// is compared with max.
template <class T> std::optional<T> parseUnsigned(std::string_view text, T max) {
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > max)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<long> parseUnsignedLong(std::string_view text, long max) {
    return parseUnsigned<long>(text, max);
}

std::optional<std::int64_t> parseUnsignedInt64(std::string_view text, std::int64_t max) {
    return parseUnsigned<std::int64_t>(text, max);
}

std::optional<std::uint64_t> parseUnsignedUint64(std::string_view text) {
    // With the type's own maximum as the limit, only overflow bounds the value.
    return parseUnsigned<std::uint64_t>(text, std::numeric_limits<std::uint64_t>::max());
}

const std::string& windowSidesText() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::string text = "each side 1 to " + std::to_string(kMaxWindowSide);
    return text;
}

const std::string& framesText() {
    static const std::string text = "0 to " + std::to_string(kMaxFrame);
    return text;
}

const std::string& clockText() {
    static const std::string text = "0 to " + std::to_string(kMaxClockMs) + ", the year 9999";
    return text;
}

std::optional<WindowSize> parseWindow(std::string_view text) {
    // Splits at the first x, so "540x960x2" fails on its second half, "960x2", and a missing side
    // fails as empty text.
    std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    auto w = parseUnsigned<int>(text.substr(0, x), kMaxWindowSide);
    auto h = parseUnsigned<int>(text.substr(x + 1), kMaxWindowSide);
    // 0 makes no window at all.
    if (!w || !h || *w < 1 || *h < 1)
        return std::nullopt;
    return WindowSize{*w, *h};
}

std::optional<FrameOutput> parseFrameOutput(std::string_view text) {
    // Only the first colon separates, so the path may hold more: "120:a:b.png" is frame 120 and
    // path "a:b.png". An empty path is refused.
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size())
        return std::nullopt;
    auto frame = parseUnsigned<long>(text.substr(0, colon), kMaxFrame);
    if (!frame)
        return std::nullopt;
    return FrameOutput{*frame, std::string(text.substr(colon + 1))};
}

std::string badValue(std::string_view name, const std::string& expected, const std::string& value) {
    return std::string(name) + " expects " + expected + ", not " + eng::echoed(value);
}

std::optional<std::string> applySetting(ReplaySettings& settings, std::string_view name,
                                        const std::string& value, bool& known) {
    known = true;
    if (name == "--window") {
        // Assigned before the check, so a refused value also clears a setting made earlier; the
        // same holds for the clock.
        settings.window = parseWindow(value);
        if (!settings.window)
            return badValue(name, "WIDTHxHEIGHT in pixels, " + windowSidesText() + ", e.g. 540x960",
                            value);
    } else if (name == "--clock-ms") {
        settings.clockMs = parseUnsigned<std::int64_t>(value, kMaxClockMs);
        if (!settings.clockMs)
            return badValue(name, "milliseconds since the epoch from " + clockText(), value);
    } else {
        // An unknown name returns nullopt just as success does, so callers have to look at `known`
        // as well.
        known = false;
    }
    return std::nullopt;
}

} // namespace platform
