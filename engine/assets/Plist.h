// Plist: a reader for XML property lists (the sheets' format), into a small value tree.
//
// It knows dict, array, string, integer, real, true and false; date and data elements are kept
// as strings. It never throws: a document that is not a property list gives false and a
// reason. Nesting deeper than kMaxDepth is refused so a hostile file cannot exhaust the stack.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace eng::plist {

struct Value {
    enum class Type { String, Integer, Real, Bool, Dict, Array };

    // User-provided: clang with libstdc++ refuses a pair of Value inside Value otherwise.
    Value() {}

    Type type = Type::String;
    std::string text;  // String (and the source text of Integer and Real)
    double number = 0; // Integer and Real
    bool flag = false; // Bool
    std::vector<std::pair<std::string, Value>> entries; // Dict, in document order
    std::vector<Value> items;                           // Array

    bool isDict() const { return type == Type::Dict; }
    // The entry of a dict under `key` (the last one when a key repeats), or null.
    const Value* find(const std::string& key) const;
};

constexpr int kMaxDepth = 32;

// Parses a document whose root is <plist> holding one value.
bool parse(const std::string& xml, Value& root, std::string& whyNot);

} // namespace eng::plist
