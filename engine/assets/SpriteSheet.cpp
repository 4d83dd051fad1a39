// SpriteSheet: turns a plist's frames dictionary into checked frame rectangles.
#include "engine/assets/SpriteSheet.h"

#include "engine/assets/Plist.h"
#include "engine/assets/Texture2D.h"

#include <cmath>
#include <cstdlib>

namespace eng {

namespace {

// Turns a sheet's XML into checked frames without touching the picture. parseSpriteSheet parses
// the plist, then passes each named entry to readFrame, which picks a key set by the rectangle key
// it finds, brings the values into the same rect, offset and source vectors and runs one set of
// range checks on them. A reason string means failure and nullopt means success, so a refused
// frame becomes a line in `problems` and the loop goes on. Number strings of every format go
// through parseBraces.
constexpr float kMaxSide = (float)Texture2D::kMaxSide;

std::optional<float> numberOf(const plist::Value* value) {
    if (!value)
        return std::nullopt;
    if (value->type == plist::Value::Type::Integer || value->type == plist::Value::Type::Real)
        return (float)value->number;
    if (value->type == plist::Value::Type::String) {
        // Wrapping lets parseBraces do the checking: "12" becomes "{12}" and gives 12, while
        // "12,5" gives two numbers and is refused.
        if (auto numbers = parseBraces("{" + value->text + "}", 1))
            return (*numbers)[0];
    }
    return std::nullopt;
}

std::optional<std::vector<float>> bracesOf(const plist::Value* value, std::size_t count) {
    if (!value || value->type != plist::Value::Type::String)
        return std::nullopt;
    return parseBraces(value->text, count);
}

// Reads the braces under `key` into `out` when the key is there; on failure returns the reason.
std::optional<std::string> optionalBraces(const plist::Value& entry, const char* key,
                                          std::size_t count,
                                          std::optional<std::vector<float>>& out) {
    const plist::Value* value = entry.find(key);
    // An absent key also clears `out`, so the test below needs both values to tell absent, which
    // is fine, from malformed.
    out = bracesOf(value, count);
    if (value && !out)
        return std::string("bad ") + key;
    return std::nullopt;
}

// Only a plist boolean counts; a missing key reads as false.
bool isTrue(const plist::Value* value) {
    return value && value->type == plist::Value::Type::Bool && value->flag;
}

// Reads one frame; on failure returns the reason.
std::optional<std::string> readFrame(const plist::Value& entry, SheetFrame& frame) {
    if (!entry.isDict())
        return "not a dictionary";
    if (isTrue(entry.find("rotated")) || isTrue(entry.find("textureRotated")))
        return "rotated frames are not supported";

    std::optional<std::vector<float>> rect, offset, source;
    bool formatZero = false;
    // The first rectangle key found decides the format, so an entry with both `textureRect` and
    // `frame` is read by the former's keys alone.
    if (const plist::Value* value = entry.find("textureRect")) {
        rect = bracesOf(value, 4);
        if (auto bad = optionalBraces(entry, "spriteOffset", 2, offset))
            return bad;
        if (auto bad = optionalBraces(entry, "spriteSourceSize", 2, source))
            return bad;
    } else if (const plist::Value* value = entry.find("frame")) {
        rect = bracesOf(value, 4);
        if (auto bad = optionalBraces(entry, "offset", 2, offset))
            return bad;
        if (auto bad = optionalBraces(entry, "sourceSize", 2, source))
            return bad;
        if (const plist::Value* colorRect = entry.find("sourceColorRect"); colorRect && !offset) {
            // Without an offset, the trimmed rectangle's place in the original gives it.
            auto trimmed = bracesOf(colorRect, 4);
            if (!trimmed)
                return "bad sourceColorRect";
            // Centre minus centre, with y flipped because the rectangle is measured downwards and
            // offsets go up. {{10,20},{30,40}} in a {100,100} source gives x = 10 + 15 - 50 = -25
            // and y = 50 - (20 + 20) = 10. Without a source size the offset stays unset and
            // becomes zero.
            if (source)
                offset = std::vector<float>{(*trimmed)[0] + (*trimmed)[2] / 2 - (*source)[0] / 2,
                                            (*source)[1] / 2 - ((*trimmed)[1] + (*trimmed)[3] / 2)};
        }
    } else if (entry.find("x") || entry.find("width")) {
        formatZero = true;
        auto x = numberOf(entry.find("x")), y = numberOf(entry.find("y"));
        auto w = numberOf(entry.find("width")), h = numberOf(entry.find("height"));
        if (!x || !y || !w || !h)
            return "bad x/y/width/height";
        rect = std::vector<float>{*x, *y, *w, *h};
        auto ox = numberOf(entry.find("offsetX")), oy = numberOf(entry.find("offsetY"));
        if (ox && oy)
            offset = std::vector<float>{*ox, *oy};
        auto sw = numberOf(entry.find("originalWidth"));
        auto sh = numberOf(entry.find("originalHeight"));
        // The sign is dropped, so an original width of -64 counts as 64.
        if (sw && sh)
            source = std::vector<float>{std::fabs(*sw), std::fabs(*sh)};
    } else {
        return "no frame rectangle";
    }
    if (!rect)
        return formatZero ? "bad rectangle" : "bad rectangle string";

    const auto& r = *rect;
    if (r[0] < 0 || r[1] < 0)
        return "rectangle starts at a negative position";
    if (r[2] <= 0 || r[3] <= 0)
        return "rectangle has no area";
    // Touching the limit is allowed: x 8000 with width 192 ends at 8192 and passes, width 193 does
    // not. This bounds the frame by the largest texture, not by this sheet's own.
    if (r[0] + r[2] > kMaxSide || r[1] + r[3] > kMaxSide)
        return "rectangle larger than any texture";
    frame.rect = Rect(r[0], r[1], r[2], r[3]);
    frame.offset = offset ? Vec2((*offset)[0], (*offset)[1]) : Vec2();
    // An untrimmed frame may omit its source size; the rectangle's own size then passes the next
    // check exactly.
    frame.sourceSize = source ? Size((*source)[0], (*source)[1]) : Size(r[2], r[3]);
    if (frame.sourceSize.width < r[2] || frame.sourceSize.height < r[3])
        return "source size smaller than the rectangle";
    if (frame.sourceSize.width > kMaxSide || frame.sourceSize.height > kMaxSide)
        return "source size larger than any texture";
    if (std::fabs(frame.offset.x) > kMaxSide || std::fabs(frame.offset.y) > kMaxSide)
        return "offset out of range";
    return std::nullopt;
}

} // namespace

std::optional<std::vector<float>> parseBraces(const std::string& text, std::size_t count) {
    std::vector<float> numbers;
    // Braces and commas only separate; their nesting must still be balanced.
    int depth = 0;
    const char* p = text.c_str();
    while (*p) {
        char c = *p;
        if (c == '{') {
            ++depth;
            ++p;
        } else if (c == '}') {
            // Checked at each closing brace, so "}{" is refused although its counts match.
            if (--depth < 0)
                return std::nullopt;
            ++p;
        } else if (c == ',' || c == ' ' || c == '\t') {
            ++p;
        } else {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // No progress means the text is not a number, and stopping here also keeps the loop
            // from spinning. Overflow such as "1e999" comes back infinite and is refused too.
            if (end == p || !std::isfinite(value))
                return std::nullopt;
            numbers.push_back(value);
            p = end;
        }
    }
    if (depth != 0 || numbers.size() != count)
        return std::nullopt;
    return numbers;
}

// Results are appended to `sheet`, so pass a fresh one. On false it is untouched; true may still
// mean no usable frames.
bool parseSpriteSheet(const std::string& xml, SheetData& sheet, std::string& whyNot) {
    plist::Value root;
    if (!plist::parse(xml, root, whyNot))
        return false;
    if (!root.isDict()) {
        whyNot = "the plist's root is not a dictionary";
        return false;
    }
    const plist::Value* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        whyNot = frames ? "'frames' is not a dictionary" : "no 'frames' dictionary";
        return false;
    }
    for (const auto& [name, entry] : frames->entries) {
        SheetFrame frame;
        frame.name = name;
        if (name.empty()) {
            sheet.problems.push_back("a frame without a name skipped");
            continue;
        }
        // `frame` may be half filled when a reason comes back, so it is stored only on success.
        if (std::optional<std::string> problem = readFrame(entry, frame))
            sheet.problems.push_back("frame '" + name + "' skipped: " + *problem);
        else
            sheet.frames.push_back(std::move(frame));
    }
    // Metadata is optional: a missing or malformed part leaves its field as it was and does not
    // fail the sheet.
    if (const plist::Value* metadata = root.find("metadata"); metadata && metadata->isDict()) {
        if (const plist::Value* file = metadata->find("textureFileName");
            file && file->type == plist::Value::Type::String)
            sheet.textureFileName = file->text;
        if (auto size = bracesOf(metadata->find("size"), 2))
            sheet.size = Size((*size)[0], (*size)[1]);
    }
    return true;
}

} // namespace eng
