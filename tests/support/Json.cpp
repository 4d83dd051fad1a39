/*
 * Reads JSON text into a tree of Value objects by recursive descent and searches that tree by
 * class name. parse runs Reader::value once over the text and accepts the result only if nothing
 * but white space is left. The reader's methods share one position, `i`, and report failure by
 * returning false; a failure passes up through every level and ends as nullopt.
 */
#include "support/Json.h"

#include <cstdlib>

namespace jsontest {
namespace {

struct Reader {
    // A reference to the caller's text, which must outlive the reader.
    const std::string& s;
    std::size_t i = 0;

    void space() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\t' || s[i] == '\r'))
            ++i;
    }
    // Moves past the character only on a match, so callers can use it as a probe: for '}' right
    // after '{', or for ',' to decide whether a list goes on.
    bool take(char c) {
        space();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool word(const char* w) {
        const std::string ws(w);
        // compare stops at the end of the text, so a cut-off "tr" is a mismatch and not an
        // overrun; `i` stays put, and the next word can be tried.
        if (s.compare(i, ws.size(), ws) != 0)
            return false;
        i += ws.size();
        return true;
    }
    bool string(std::string& out) {
        if (!take('"'))
            return false;
        while (i < s.size() && s[i] != '"') {
            if (static_cast<unsigned char>(s[i]) < 0x20)
                return false;
            if (s[i] == '\\') {
                // Steps from the backslash to the escaped character; a backslash that ends the
                // text is an error.
                if (++i >= s.size())
                    return false;
                const char e = s[i++];
                switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u':
                    if (i + 4 > s.size())
                        return false;
                    out += "\\u" + s.substr(i, 4); // kept escaped; tests only compare
                    i += 4;
                    break;
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                default:
                    return false;
                }
            } else {
                out += s[i++];
            }
        }
        // The loop also stops at the end of the text, where this take fails and reports the
        // missing quote.
        return take('"');
    }
    bool value(Value& v) {
        space();
        if (i >= s.size())
            return false;
        const char c = s[i];
        if (c == '{') {
            ++i;
            v.type = Value::Type::Object;
            if (take('}'))
                return true;
            do {
                std::string key;
                Value member;
                // The order matters, as each call moves the position. After a trailing comma,
                // string() meets '}' and the whole object fails.
                if (!string(key) || !take(':') || !value(member))
                    return false;
                v.members.emplace_back(std::move(key), std::move(member));
            } while (take(','));
            return take('}');
        }
        if (c == '[') {
            ++i;
            v.type = Value::Type::Array;
            if (take(']'))
                return true;
            do {
                Value item;
                if (!value(item))
                    return false;
                v.items.push_back(std::move(item));
            } while (take(','));
            return take(']');
        }
        if (c == '"') {
            v.type = Value::Type::String;
            return string(v.text);
        }
        if (word("true") || word("false")) {
            v.type = Value::Type::Bool;
            // word() has already moved `i` past the literal, so the last two letters are looked
            // at: "ue" is true, "se" is false.
            v.boolean = s[i - 1] == 'e' && s[i - 2] == 'u';
            return true;
        }
        // The type is left at its default, Null, so callers must pass in a fresh Value.
        if (word("null"))
            return true;
        char* end = nullptr;
        v.number = std::strtod(s.c_str() + i, &end);
        // strtod leaves `end` at the start when it finds no number, which is how an unknown
        // character is rejected.
        if (end == s.c_str() + i)
            return false;
        v.type = Value::Type::Number;
        i = std::size_t(end - s.c_str());
        return true;
    }
};

void walk(const Value& v, const std::string& name, std::vector<const Value*>& out) {
    if (v.type == Value::Type::Object) {
        // The object goes in before its members are searched, and a match does not stop the search
        // below it.
        if (const Value* c = v.get("class"); c && c->text == name)
            out.push_back(&v);
        for (const auto& [key, member] : v.members)
            walk(member, name, out);
    } else if (v.type == Value::Type::Array) {
        for (const Value& item : v.items)
            walk(item, name, out);
    }
}

} // namespace

std::optional<Value> parse(const std::string& text) {
    Reader reader{text};
    Value v;
    if (!reader.value(v))
        return std::nullopt;
    reader.space();
    // Rejects a second value or stray text, as in "1 2".
    if (reader.i != text.size())
        return std::nullopt;
    return v;
}

// The pointers lead into `root`, which must outlive the result and stay unchanged while it is
// used.
std::vector<const Value*> findNodes(const Value& root, const std::string& name) {
    std::vector<const Value*> out;
    walk(root, name, out);
    return out;
}

} // namespace jsontest
