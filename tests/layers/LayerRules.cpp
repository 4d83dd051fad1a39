/*
 * Turns the text of a folder table into rules, picks the quoted includes out of source text, and
 * reports the includes that break the rules along with the files that include each other. Parsing
 * and reading work on strings alone, so the caller supplies the file contents; the last step joins
 * both results. A folder is the part of a path before its first slash, and a file is its path
 * without the extension, so a header and its source count as one. Violations come in two runs:
 * single includes in input order, then mutual pairs in sorted order.
 */
#include "LayerRules.h"

#include <regex>
#include <sstream>

namespace layers {

namespace {

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    // A blank string must leave here, since substr would throw on a start of npos.
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

std::string topFolder(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A dot before the last slash belongs to a folder name, so "a.b/c" stays whole while
// "ui/HudLayer.cpp" becomes "ui/HudLayer".
std::string withoutExtension(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : " ") + name;
    return out.empty() ? "nothing" : out;
}

} // namespace

Rules parseRules(const std::string& text, std::vector<std::string>& errors) {
    Rules rules;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line. A line holding only a
        // comment ends up empty and is skipped, but it has already been counted.
        line = trim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            errors.push_back("line " + std::to_string(number) + ": no colon: " + line);
            continue;
        }
        const std::string key = trim(line.substr(0, colon));
        const std::vector<std::string> rest = words(line.substr(colon + 1));
        if (key == "mutual") {
            if (rest.size() != 2) {
                errors.push_back("line " + std::to_string(number) +
                                 ": a mutual pair names two files");
                continue;
            }
            // The smaller name goes first, as check looks it up, so "top/B top/A" and "top/A
            // top/B" store the same pair.
            rules.mutualExceptions.insert(std::minmax(rest[0], rest[1]));
        } else if (!rules.allowed.emplace(key, std::set<std::string>(rest.begin(), rest.end()))
                        .second) {
            // emplace leaves the first listing in place, so the second one is reported and its
            // folders are dropped.
            errors.push_back("line " + std::to_string(number) + ": " + key + " listed twice");
        }
    }
    return rules;
}

std::vector<Include> readIncludes(const std::string& file, const std::string& text) {
    static const std::regex kInclude("^\\s*#\\s*include\\s*\"([^\"]+)\"");
    std::vector<Include> out;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch match;
        if (std::regex_search(line, match, kInclude))
            out.push_back({file, number, match[1]});
    }
    return out;
}

std::vector<Violation> check(const Rules& rules, const std::vector<Include>& includes) {
    std::vector<Violation> out;
    // Where each file (without extension) includes each other one, for the mutual pairs.
    std::map<std::pair<std::string, std::string>, const Include*> edges;
    for (const Include& inc : includes) {
        const std::string from = topFolder(inc.file);
        const std::string to = topFolder(inc.target);
        const auto rule = rules.allowed.find(from);
        if (rule == rules.allowed.end()) {
            out.push_back({inc.file, inc.line, "the folder " + from + " has no rule"});
            // Such an include also stays out of the edges, so it takes no part in the search for
            // mutual pairs.
            continue;
        }
        if (to.empty() || to == from || rule->second.count(to)) {
            // allowed
        } else if (!rules.allowed.count(to)) {
            // Outside the game's folders (tests, bench, a third-party path) or a new folder.
            out.push_back({inc.file, inc.line,
                           "includes \"" + inc.target + "\": " + (to.empty() ? "?" : to) +
                               " is not a folder of the layer table"});
        } else {
            out.push_back({inc.file, inc.line,
                           "includes \"" + inc.target + "\": " + from + " may include only " +
                               joined(rule->second) + " (besides itself)"});
        }
        // X.cpp including X.h gives equal names and no edge. For a repeated pair emplace keeps the
        // first include, whose line is then the one reported.
        const std::string a = withoutExtension(inc.file), b = withoutExtension(inc.target);
        if (a != b)
            edges.emplace(std::make_pair(a, b), &inc);
    }
    for (const auto& [edge, inc] : edges) {
        const auto& [a, b] = edge;
        if (a > b)
            continue; // each pair once
        // Here a sorts before b, the same order as in mutualExceptions, so one lookup is enough.
        const auto back = edges.find({b, a});
        if (back == edges.end() || rules.mutualExceptions.count({a, b}))
            continue;
        out.push_back({inc->file, inc->line,
                       a + " and " + b + " include each other (the other way: " +
                           back->second->file + ":" + std::to_string(back->second->line) + ")"});
    }
    return out;
}

} // namespace layers
