/*
 * Writes the state of the game as JSON text. dumpDirector puts down the frame number, the
 * director's and the audio engine's state, then hands the running scene to a Writer, which walks
 * the node tree depth first and appends to a single string; dumpNode does the same for one
 * subtree. Text goes through jsonString and floating-point values through floatNumber or
 * jsonNumber, so that malformed UTF-8, infinities and NaN still come out as valid JSON.
 */
#include "replay/Dump.h"

#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "replay/Numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h> // abi::__cxa_demangle
#include <memory>
#include <typeinfo>

namespace platform {
namespace {

// Length of the valid UTF-8 sequence at the start of `s`, or 0.
std::size_t utf8Length(std::string_view s) {
    // The first byte is read unchecked, so `s` must not be empty; jsonString calls this only with
    // a byte left to read.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 14, so three bytes. A stray
    // continuation byte such as 0x80 fits no pattern and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || n > s.size())
        return 0;
    // Every byte after the lead must have the form 10xxxxxx.
    for (std::size_t i = 1; i < n; ++i)
        if ((b(i) >> 6) != 2)
            return 0;
    // Overlong forms and surrogates are not UTF-8 either.
    if ((n == 2 && c < 0xC2) || (n == 3 && c == 0xE0 && b(1) < 0xA0) ||
        (n == 3 && c == 0xED && b(1) >= 0xA0) || (n == 4 && c == 0xF0 && b(1) < 0x90) ||
        (n == 4 && (c > 0xF4 || (c == 0xF4 && b(1) >= 0x90))))
        return 0;
    return n;
}

// Collects the JSON of a node tree in `out`. node() indents its closing brace but not its opening
// one, and adds nothing after it, so the caller can place it after a key or in a list and choose
// the separator.
class Writer {
public:
    void node(const eng::Node& n, int depth);
    std::string out;

private:
    void indent(int depth) { out.append(std::size_t(depth) * 2, ' '); }
    // `value` must already be JSON; only the name is quoted here. node() can leave `last` false
    // throughout, because "children" always follows its keys.
    void key(int depth, const char* name, const std::string& value, bool last = false) {
        indent(depth);
        out += jsonString(name) + ": " + value + (last ? "\n" : ",\n");
    }
};

std::string boolean(bool value) {
    return value ? "true" : "false";
}

// Tries the other alternatives first; what remains must be a string, or std::get throws.
std::string fieldValue(const eng::Fields::Value& value) {
    if (auto* b = std::get_if<bool>(&value))
        return boolean(*b);
    if (auto* i = std::get_if<long long>(&value))
        return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value))
        return jsonNumber(*d);
    return jsonString(std::get<std::string>(value));
}

// Floats print as floats: 0.1f is "0.1", not its double expansion.
std::string floatNumber(float value) {
    // JSON has no infinity or NaN.
    if (!std::isfinite(value))
        return "null";
    return shortestText(value);
}
std::string floatPair(float a, float b) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + std::string.
    std::string out(1, '[');
    out += floatNumber(a);
    out += ", ";
    out += floatNumber(b);
    out += ']';
    return out;
}

void Writer::node(const eng::Node& n, int depth) {
    out += "{\n";
    const int d = depth + 1;
    key(d, "class", jsonString(demangledClassName(n)));
    key(d, "tag", std::to_string(n.getTag()));
    key(d, "z", std::to_string(n.getLocalZOrder()));
    key(d, "pos", floatPair(n.getPositionX(), n.getPositionY()));
    key(d, "anchor", floatPair(n.getAnchorPoint().x, n.getAnchorPoint().y));
    key(d, "size", floatPair(n.getContentSize().width, n.getContentSize().height));
    // One number when both axes agree, a pair otherwise: a sprite mirrored by x scale -1 and y
    // scale 1 gets a pair, so a reader must accept both forms.
    key(d, "scale",
        n.getScaleX() == n.getScaleY() ? floatNumber(n.getScaleX())
                                       : floatPair(n.getScaleX(), n.getScaleY()));
    key(d, "visible", boolean(n.isVisible()));
    key(d, "opacity", std::to_string(n.getOpacity()));
    key(d, "paused", boolean(n.isPaused()));
    // Sprites and image buttons get the key even when the description is empty, so a missing
    // picture shows up as "" instead of vanishing; labels are treated alike for their text below.
    const std::string picture = n.describePicture();
    if (!picture.empty() || dynamic_cast<const eng::Sprite*>(&n) ||
        dynamic_cast<const eng::ImageButton*>(&n))
        key(d, "picture", jsonString(picture));
    const std::string text = n.describeText();
    if (!text.empty() || dynamic_cast<const eng::Label*>(&n))
        key(d, "text", jsonString(text));
    if (auto* menu = dynamic_cast<const eng::Menu*>(&n))
        key(d, "enabled", boolean(menu->isEnabled()));
    else if (auto* button = dynamic_cast<const eng::ImageButton*>(&n))
        key(d, "enabled", boolean(button->isEnabled()));
    eng::Fields fields;
    n.describeFields(fields);
    if (!fields.empty()) {
        std::string value = "{";
        // A size above 1 means that an item already follows the opening brace, so a comma is due.
        for (const auto& [name, field] : fields.items())
            value += (value.size() > 1 ? ", " : "") + jsonString(name) + ": " + fieldValue(field);
        key(d, "fields", value + "}");
    }
    const auto& children = n.getChildren();
    indent(d);
    if (children.empty()) {
        out += "\"children\": []\n";
    } else {
        out += "\"children\": [\n";
        // Children keep the order of getChildren(). Under a root at depth 0 the list's brackets
        // stand at depth 1 and each child's braces at depth 2, which puts the child's own keys at
        // depth 3, six spaces in.
        for (std::size_t i = 0; i < children.size(); ++i) {
            indent(d + 1);
            node(*children[i], d + 1);
            out += i + 1 < children.size() ? ",\n" : "\n";
        }
        indent(d);
        out += "]\n";
    }
    indent(depth);
    out += "}";
}

} // namespace

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t n = utf8Length(text.substr(i));
            if (n == 0) {
                out += "\\ufffd";
                ++i;
            } else {
                out.append(text.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += char(c);
            }
        }
        ++i;
    }
    return out + "\"";
}

// A value that survives the trip through float prints with float digits: 0.1f widened is
// 0.10000000149011612, yet comes out as 0.1. The bound is tested first because converting a double
// beyond float's range is undefined.
std::string jsonNumber(double value) {
    if (!std::isfinite(value))
        return "null";
    // Game fields are mostly floats widened to double: print those as the float they were.
    if (std::fabs(value) <= 3.0e38 && double(float(value)) == value)
        return floatNumber(float(value));
    return shortestText(value);
}

std::string demangledClassName(const eng::Node& node) {
    // typeid on a reference to a polymorphic object names its dynamic type, so a subclass shows
    // under its own name.
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. The result is
    // copied into the returned string before the buffer goes; if demangling fails, the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

std::string dumpNode(const eng::Node& node) {
    Writer writer;
    writer.node(node, 0);
    return writer.out;
}

std::string dumpDirector(long frame) {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size win = director->getWinSize();
    std::string out = "{\n  \"frame\": " + std::to_string(frame) +
                      ",\n  \"directorPaused\": " + boolean(director->isPaused()) +
                      ",\n  \"winSize\": " + floatPair(win.width, win.height);
    const eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    out += ",\n  \"sounds\": [";
    for (std::size_t i = 0; i < audio.getCueCount(); ++i)
        out += (i ? ", " : "") + jsonString(audio.getCue(i).name);
    out += "],\n  \"music\": ";
    out += audio.getMusic() ? jsonString(audio.getMusic()->name) : "null";
    out += ",\n  \"scene\": ";
    // The scene is written at depth 1, as the value of a key of the outer object; with no scene
    // running the key stays and holds null.
    if (eng::Scene* scene = director->getRunningScene()) {
        Writer writer;
        writer.node(*scene, 1);
        out += writer.out;
    } else {
        out += "null";
    }
    return out + "\n}\n";
}

} // namespace platform
