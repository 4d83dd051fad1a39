// A small JSON reader for the tests that look inside dumps: values, objects in key order,
// and a walk that finds nodes by class.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jsontest {

struct Value {
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Value> items;                           // Array
    std::vector<std::pair<std::string, Value>> members; // Object, in order

    const Value* get(const std::string& key) const {
        for (const auto& [name, value] : members)
            if (name == key)
                return &value;
        return nullptr;
    }
    double at(std::size_t i) const { return items.at(i).number; }
};

// nullopt when `text` is not exactly one JSON value.
std::optional<Value> parse(const std::string& text);

// Every node (objects with "class") of a dump's tree, depth first, whose class is `name`.
std::vector<const Value*> findNodes(const Value& root, const std::string& name);

} // namespace jsontest
