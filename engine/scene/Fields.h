// Fields: what a game object reports about itself in a state dump (its own fields: tick,
// phase, blood, ...). Nodes fill it in Node::describeFields; the dump writer prints it.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class Fields {
public:
    using Value = std::variant<bool, long long, double, std::string>;

    void add(const std::string& name, bool value) { items_.emplace_back(name, value); }
    void add(const std::string& name, int value) { items_.emplace_back(name, (long long)value); }
    void add(const std::string& name, long long value) { items_.emplace_back(name, value); }
    void add(const std::string& name, float value) { items_.emplace_back(name, (double)value); }
    void add(const std::string& name, double value) { items_.emplace_back(name, value); }
    void add(const std::string& name, const std::string& value) {
        items_.emplace_back(name, value);
    }
    void add(const std::string& name, const char* value) {
        items_.emplace_back(name, std::string(value));
    }

    const std::vector<std::pair<std::string, Value>>& items() const { return items_; }
    bool empty() const { return items_.empty(); }

private:
    std::vector<std::pair<std::string, Value>> items_;
};

} // namespace eng
