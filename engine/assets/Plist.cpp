// Plist: converts pugixml's tree into plist::Value, checking each element's kind.
#include "engine/assets/Plist.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace eng::plist {

namespace {

// The first element at `node` or after it among its siblings (text and comments skipped).
pugi::xml_node elementFrom(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

const char* skipBlanks(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    return text;
}

// The whole text must be one finite number, with blanks allowed around it. " 12 " gives 12; "12px"
// fails because strtod stops at the p, and "1e999" fails because it overflows to infinity. Text
// that is empty or all blanks is refused before strtod runs.
bool parseNumber(const char* text, double& out) {
    text = skipBlanks(text);
    if (!*text)
        return false;
    char* end = nullptr;
    out = std::strtod(text, &end);
    return *skipBlanks(end) == '\0' && std::isfinite(out);
}

// Fills `out` from one element and calls itself for the values inside a dict or array. The first
// failure ends the whole conversion: each caller returns false at once, so `whyNot` keeps the
// reason set deepest in the tree, and `out` may be left partly filled. The top value has depth 0,
// so depth 32 still passes and 33 is refused.
bool convert(const pugi::xml_node& node, Value& out, int depth, std::string& whyNot) {
    if (depth > kMaxDepth) {
        whyNot = "nested deeper than " + std::to_string(kMaxDepth);
        return false;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        out.type = Value::Type::Dict;
        // Elements are taken in pairs, a <key> and then the next element as its value; text and
        // comments between them don't count. Two keys in a row make the second one the value,
        // which then fails as an unknown element.
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (std::strcmp(child.name(), "key") != 0) {
                whyNot = std::string("<") + child.name() + "> where a <key> belongs in a dict";
                return false;
            }
            pugi::xml_node valueNode = elementFrom(child.next_sibling());
            if (!valueNode) {
                whyNot = std::string("key '") + child.child_value() + "' has no value";
                return false;
            }
            Value value;
            if (!convert(valueNode, value, depth + 1, whyNot))
                return false;
            // A repeated key is appended, not merged, so both entries stay in document order and
            // find() picks between them.
            out.entries.emplace_back(child.child_value(), std::move(value));
            // Moves on to the value so that the loop's next_sibling() steps past it. Otherwise the
            // value would be examined as the next key and refused.
            child = valueNode;
        }
        return true;
    }
    if (std::strcmp(name, "array") == 0) {
        out.type = Value::Type::Array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            Value value;
            if (!convert(child, value, depth + 1, whyNot))
                return false;
            out.items.push_back(std::move(value));
        }
        return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out.type = Value::Type::Bool;
        out.flag = name[0] == 't';
        return true;
    }
    if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
        out.type = name[0] == 'i' ? Value::Type::Integer : Value::Type::Real;
        // An element without text gives an empty string, which parseNumber refuses; an empty
        // <string/> further down is a valid empty value.
        out.text = node.child_value();
        if (!parseNumber(out.text.c_str(), out.number)) {
            whyNot = "bad number '" + out.text + "'";
            return false;
        }
        return true;
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0) {
        out.type = Value::Type::String;
        out.text = node.child_value();
        return true;
    }
    whyNot = std::string("unknown element <") + name + ">";
    return false;
}

} // namespace

// Runs through every entry instead of stopping at the first match, which is how the last duplicate
// wins. The pointer leads into `entries`, so it is good only while that vector is unchanged. Other
// kinds of value have no entries and give null.
const Value* Value::find(const std::string& key) const {
    const Value* found = nullptr;
    for (const auto& [name, value] : entries)
        if (name == key)
            found = &value;
    return found;
}

bool parse(const std::string& xml, Value& root, std::string& whyNot) {
    pugi::xml_document document;
    // No entity expansion beyond XML's own five: pugixml never loads external entities.
    pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        whyNot = std::string("not XML (") + result.description() + " at byte " +
                 std::to_string(result.offset) + ")";
        return false;
    }
    pugi::xml_node plistNode = document.document_element();
    if (std::strcmp(plistNode.name(), "plist") != 0) {
        whyNot = std::string("root element is <") + plistNode.name() + ">, not <plist>";
        return false;
    }
    // Only the first element inside <plist> is converted; later ones are ignored.
    pugi::xml_node valueNode = elementFrom(plistNode.first_child());
    if (!valueNode) {
        whyNot = "empty <plist>";
        return false;
    }
    // convert() appends to `entries` and `items`, so anything the caller left in `root` has to go
    // first. Failures before this point leave `root` as it was.
    root = Value();
    return convert(valueNode, root, 0, whyNot);
}

} // namespace eng::plist
