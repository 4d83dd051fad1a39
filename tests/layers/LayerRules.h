// LayerRules: the table of allowed includes between the game's folders (layers.deps) and the
// check of a tree of sources against it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace layers {

struct Rules {
    // folder -> the folders its files may include besides their own
    std::map<std::string, std::set<std::string>> allowed;
    // pairs of files (path without extension) allowed to include each other, sorted
    std::set<std::pair<std::string, std::string>> mutualExceptions;
};

// One quoted #include of a source file.
struct Include {
    std::string file; // as given to check, e.g. "ui/HudLayer.cpp"
    int line;
    std::string target; // the quoted path, e.g. "level1/MyUILayer.h"
};

struct Violation {
    std::string file;
    int line;
    std::string message; // the rule broken
};

// Parses the table; a line it cannot read is reported in `errors`.
Rules parseRules(const std::string& text, std::vector<std::string>& errors);
// The quoted includes of one source, in order.
std::vector<Include> readIncludes(const std::string& file, const std::string& text);
// Every include the rules do not allow, and every pair of files that include each other.
std::vector<Violation> check(const Rules& rules, const std::vector<Include>& includes);

} // namespace layers
