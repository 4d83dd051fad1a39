/*
 * Records a run of the program as text and compares it with a stored golden file. A JSON dump
 * taken at a named moment is flattened into lines, one per scene node, indented by depth, and kept
 * in the order of capture. finish() comes after the last capture: it either writes the moments to
 * the route's file or reads that file back and matches moments by position, then lines by
 * position. An empty string from it means success; other text is a report for the test to show.
 */
#include "e2e/Golden.h"

#include "replay/Dump.h"
#include "support/Json.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace e2e {
namespace {

using jsontest::Value;

// Closes the report when the golden file is absent or differs, but not when writing it failed.
constexpr const char* kRewrite =
    "If the change of behaviour is intended, rewrite the golden files with scripts/golden\n"
    "(= TAM_GOLDEN_UPDATE=1 build/release/tests/test_e2e --gtest_filter='GoldenRun.*')\n"
    "and say in the commit message which behaviour changed and why.";

// Values most nodes have; a line shows a key only when it differs.
constexpr std::pair<const char*, const char*> kUsual[] = {
    {"tag", "-1"},  {"z", "0"},          {"pos", "[0,0]"},   {"anchor", "[0.5,0.5]"},
    {"scale", "1"}, {"visible", "true"}, {"opacity", "255"}, {"paused", "false"},
};

// One-line text of a JSON value, without spaces after commas and with object keys unquoted, as in
// {a:1,b:[2,3]}. The golden files store this text, so a change of format here makes existing files
// differ.
std::string compact(const Value& v) {
    switch (v.type) {
    case Value::Type::Null:
        return "null";
    case Value::Type::Bool:
        return v.boolean ? "true" : "false";
    case Value::Type::Number:
        return platform::jsonNumber(v.number);
    case Value::Type::String:
        return platform::jsonString(v.text);
    case Value::Type::Array: {
        std::string out = "[";
        for (std::size_t i = 0; i < v.items.size(); ++i)
            out += (i ? "," : "") + compact(v.items[i]);
        return out + "]";
    }
    case Value::Type::Object: {
        std::string out = "{";
        for (std::size_t i = 0; i < v.members.size(); ++i)
            out += (i ? "," : "") + v.members[i].first + ":" + compact(v.members[i].second);
        return out + "}";
    }
    }
    return "?";
}

// Compares text, so the values in the table must be spelled just as compact() writes them: opacity
// 255 is left out and 128 is shown. A key the table lacks is never usual and is always printed.
bool usual(const std::string& key, const std::string& value) {
    for (const auto& [k, v] : kUsual)
        if (key == k)
            return value == v;
    return false;
}

// Writes a node before its children, so a subtree is a run of deeper-indented lines below its
// root. nodePaths() relies on this order and on the two spaces per level.
void flattenNode(const Value& node, int depth, std::vector<std::string>& out) {
    std::string line(std::size_t(depth) * 2, ' ');
    const Value* name = node.get("class");
    line += name ? name->text : "?";
    for (const auto& [key, value] : node.members) {
        // The class already opens the line, and the children get lines of their own.
        if (key == "class" || key == "children")
            continue;
        const std::string text = compact(value);
        if (!usual(key, text))
            line += " " + key + "=" + text;
    }
    out.push_back(std::move(line));
    if (const Value* children = node.get("children"))
        for (const Value& child : children->items)
            flattenNode(child, depth + 1, out);
}

// Where each line's node sits: class[index among its siblings] from the root down.
std::vector<std::string> nodePaths(const std::vector<std::string>& lines) {
    // An open ancestor of the current line: its path and how many children have been met so far,
    // which is the next child's index.
    struct Level {
        std::string path;
        int children = 0;
    };
    std::vector<Level> stack;
    std::vector<std::string> paths;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '@') {
            paths.push_back(line.substr(0, line.find(' ')));
            continue;
        }
        const std::size_t indent = line.find_first_not_of(' ');
        const std::size_t depth = indent / 2;
        // Closes the branches that ended, leaving the parent at the back. Taking the minimum keeps
        // a line that skips a level from adding empty entries.
        stack.resize(std::min(stack.size(), depth));
        // For a line with no space after the class, find() gives npos and the oversized count
        // simply takes the rest.
        const std::string name = line.substr(indent, line.find(' ', indent) - indent);
        std::string path = stack.empty() ? "" : stack.back().path + "/";
        // The index counts siblings of any class: children Layer and Sprite of a root Scene become
        // Scene/Layer[0] and Scene/Sprite[1].
        path += stack.empty() ? name : name + "[" + std::to_string(stack.back().children++) + "]";
        while (stack.size() < depth)
            stack.push_back({path, 0}); // a malformed file: keep going
        stack.push_back({path, 0});
        paths.push_back(path);
    }
    return paths;
}

// Matches lines by position, without realigning. With A B C wanted and A X B C found, positions 1
// to 3 differ, so it reports 3 of 3 lines (now 4); the first difference is the telling one.
// Returns an empty string when nothing differs.
std::string compareLines(const std::vector<std::string>& want,
                         const std::vector<std::string>& got) {
    std::size_t differing = 0, first = std::max(want.size(), got.size());
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const bool same = i < want.size() && i < got.size() && want[i] == got[i];
        if (!same && differing++ == 0)
            first = i;
    }
    if (!differing)
        return "";
    const std::vector<std::string> wantPaths = nodePaths(want), gotPaths = nodePaths(got);
    std::ostringstream out;
    // The first difference lies below the longer list's size, so if the new lines have ended
    // there, the golden ones still reach it.
    out << differing << " of " << want.size() << " lines differ (now " << got.size()
        << "); the first at node " << (first < gotPaths.size() ? gotPaths[first] : wantPaths[first])
        << "\n";
    out << "  golden: " << (first < want.size() ? want[first] : "(nothing)") << "\n";
    out << "  now:    " << (first < got.size() ? got[first] : "(nothing)") << "\n";
    return out.str();
}

} // namespace

// A dump that doesn't parse gives no lines.
std::vector<std::string> flattenDump(const std::string& dump) {
    std::vector<std::string> out;
    const std::optional<Value> root = jsontest::parse(dump);
    if (!root)
        return out;
    // The frame number is left out because the moment carries it separately; a shift in time is
    // then reported once, not as a changed line.
    for (const auto& [key, value] : root->members)
        if (key != "scene" && key != "frame")
            out.push_back("@" + key + " " + compact(value));
    if (const Value* scene = root->get("scene"); scene && scene->type == Value::Type::Object)
        flattenNode(*scene, 0, out);
    return out;
}

GoldenRun::GoldenRun(std::string route, std::string about)
    : route_(std::move(route)), about_(std::move(about)) {}

// Unset, empty and "0" mean compare; other values mean rewrite.
bool GoldenRun::updating() {
    const char* flag = std::getenv("TAM_GOLDEN_UPDATE");
    return flag && *flag && std::string(flag) != "0";
}

std::string GoldenRun::path() const {
    return std::string(TAM_SOURCE_DIR) + "/tests/data/golden/" + route_ + ".txt";
}

void GoldenRun::capture(const std::string& name, long frame, const std::string& dump) {
    moments_.push_back({name, frame, flattenDump(dump)});
}

bool GoldenRun::read(std::vector<Moment>& out, std::string& error) const {
    std::ifstream in(path());
    if (!in) {
        error = "no golden file " + path();
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // "== start frame 120" opens a moment named start at frame 120. The name is read up to
        // white space, so it must be a single word. Lines before the first such header, like the
        // two "#" lines write() puts on top, are dropped.
        if (line.rfind("== ", 0) == 0) {
            std::istringstream head(line.substr(3));
            Moment moment;
            std::string word;
            head >> moment.name >> word >> moment.frame;
            out.push_back(std::move(moment));
        } else if (!out.empty()) {
            out.back().lines.push_back(line);
        }
    }
    return true;
}

std::string GoldenRun::write() const {
    std::ofstream out(path());
    out << "# " << about_ << "\n# Written by scripts/golden; a commit that changes it says why.\n";
    for (const Moment& moment : moments_) {
        out << "== " << moment.name << " frame " << moment.frame << "\n";
        for (const std::string& line : moment.lines)
            out << line << "\n";
    }
    return out ? "" : "could not write " + path();
}

std::string GoldenRun::finish() const {
    if (updating())
        return write();
    std::vector<Moment> golden;
    std::string error;
    if (!read(golden, error))
        return error + "\n" + kRewrite;
    std::ostringstream out;
    for (std::size_t i = 0; i < std::max(golden.size(), moments_.size()); ++i) {
        // A missing or extra moment ends the comparison, as does a differing name below: from
        // there on, equal positions no longer stand for the same moment.
        if (i >= moments_.size()) {
            out << "moment " << golden[i].name << " (frame " << golden[i].frame
                << ") was never reached\n";
            break;
        }
        const Moment& now = moments_[i];
        if (i >= golden.size()) {
            out << "moment " << now.name << " is not in " << path() << "\n";
            break;
        }
        const Moment& want = golden[i];
        if (want.name != now.name) {
            out << "moment " << i << " is " << now.name << ", golden has " << want.name << "\n";
            break;
        }
        std::string lines = compareLines(want.lines, now.lines);
        // A changed frame alone doesn't stop the comparison; the lines are still checked and later
        // moments follow.
        if (want.frame != now.frame)
            out << "moment " << now.name << " came at frame " << now.frame << ", golden at frame "
                << want.frame << "\n";
        if (!lines.empty())
            out << "moment " << now.name << " (frame " << now.frame << "): " << lines;
    }
    const std::string report = out.str();
    return report.empty() ? "" : "golden run " + route_ + " differs:\n" + report + kRewrite;
}

} // namespace e2e
