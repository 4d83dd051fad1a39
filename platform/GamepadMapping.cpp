/*
 * Translates controller input into the game's terms and loads the player's mapping text. Buttons
 * go through a fixed table to keys, and raw stick axes become a deflection with a dead zone.
 * readMappingFile cuts the text to its bounds first and then drops lines with a NUL byte,
 * gathering what was left out into one note.
 */
#include "platform/GamepadMapping.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {
namespace {

struct ButtonKey {
    PadButton button;
    eng::KeyCode key;
};

// B and Start share Escape, so whoever tracks held buttons must not release the key while the
// other is down. PadButton::Other has no entry and therefore no key.
constexpr ButtonKey kButtonKeys[] = {
    {PadButton::A, eng::KeyCode::Space},
    {PadButton::B, eng::KeyCode::Escape},
    {PadButton::Start, eng::KeyCode::Escape},
    {PadButton::DpadUp, eng::KeyCode::Up},
    {PadButton::DpadDown, eng::KeyCode::Down},
    {PadButton::DpadLeft, eng::KeyCode::Left},
    {PadButton::DpadRight, eng::KeyCode::Right},
    {PadButton::X, eng::KeyCode::X},
    {PadButton::Y, eng::KeyCode::N},
    {PadButton::Back, eng::KeyCode::M},
    {PadButton::LeftShoulder, eng::KeyCode::Minus},
    {PadButton::RightShoulder, eng::KeyCode::Equals},
};

constexpr float kAxisMax = 32767.0f;

} // namespace

std::optional<eng::KeyCode> keyForPadButton(PadButton button) {
    for (const ButtonKey& entry : kButtonKeys)
        if (entry.button == button)
            return entry.key;
    return std::nullopt;
}

eng::Vec2 stickDeflection(int rawX, int rawY) {
    // -32768 is one step further than 32767; both are full travel.
    const float x = std::clamp(float(rawX) / kAxisMax, -1.0f, 1.0f);
    const float y = std::clamp(float(-rawY) / kAxisMax, -1.0f, 1.0f); // float(-0): no "-0"
    const float length = std::sqrt(x * x + y * y);
    // This return also keeps a centred stick from dividing by a zero length below.
    if (length <= kStickDeadZone)
        return {};
    // Travel is stretched so that it starts from 0 at the zone's edge: half travel gives (0.5 -
    // 0.25) / 0.75, about 0.33. A corner, where both axes read 1 and the length is 1.41, is capped
    // at 1 and comes out as about 0.71 on each axis.
    const float scaled = std::min((length - kStickDeadZone) / (1 - kStickDeadZone), 1.0f);
    return {x / length * scaled, y / length * scaled};
}

namespace {

// SDL reads the mappings as one C string: a NUL byte would end them there, and every mapping
// after it would be lost without a word. The lines that hold one are left out and said.
std::string withoutNulLines(const std::string& text, std::size_t& dropped, std::size_t& first) {
    std::string kept;
    std::size_t line = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t feed = text.find('\n', at);
        // The end lies past the newline, so a kept line keeps its own; a last line without one
        // runs to the end of the text.
        const std::size_t end = feed == std::string::npos ? text.size() : feed + 1;
        ++line;
        // With no NUL left, find returns npos, which is larger than any end, and the line is kept.
        if (text.find('\0', at) < end) {
            if (dropped++ == 0)
                first = line;
        } else {
            kept.append(text, at, end - at);
        }
        at = end;
    }
    return kept;
}

} // namespace

std::optional<std::string> readMappingFile(const std::string& path, std::string& note) {
    note.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         std::fclose);
    if (!file) {
        note = "cannot read the gamepad mappings in " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // One byte more than the bound is asked for, so that a file of exactly the bound can be told
    // from a longer one.
    std::string text(kMaxMappingBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    if (std::ferror(file.get())) {
        note = "cannot read the gamepad mappings in " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::size_t end = text.size();
    const char* limit = nullptr;
    if (text.size() > kMaxMappingBytes) {
        // Searching back from the last allowed byte cuts off a line that the bound splits. Without
        // any newline the sum wraps to 0 and the text ends up empty.
        end = text.rfind('\n', kMaxMappingBytes - 1) + 1; // npos + 1: no whole line at all
        limit = "1 MB";
    }
    std::size_t lines = 0;
    for (std::size_t at = 0; at < end; ++at) {
        // The last condition keeps a file of exactly the maximum number of lines from being
        // reported as cut. Lowering end also stops the loop.
        if (text[at] == '\n' && ++lines == kMaxMappingLines && at + 1 < end) {
            end = at + 1;
            limit = "10000 lines";
        }
    }
    text.resize(end);
    if (limit)
        note = "the gamepad mappings in " + path + " stop at " + limit + "; the rest is ignored";
    std::size_t dropped = 0, first = 0;
    // Only the tail has been cut so far, so the line number in the note matches the file as the
    // player sees it.
    text = withoutNulLines(text, dropped, first);
    if (dropped)
        note += (note.empty() ? "" : "; ") + std::string("the gamepad mappings in ") + path +
                " skip " + std::to_string(dropped) + (dropped == 1 ? " line" : " lines") +
                " with a NUL byte (" + (dropped == 1 ? "" : "the first ") + "line " +
                std::to_string(first) + ")";
    return text;
}

} // namespace platform
