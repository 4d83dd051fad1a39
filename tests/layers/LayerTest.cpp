// The layers of the game hold: every quoted #include of the game's folders against the table
// in layers.deps, and the checker itself on small made-up trees.
#include "LayerRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = TAM_SOURCE_DIR;

// A file that cannot be opened yields an empty string rather than an error; for the table, the
// check for empty rules then catches it.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

layers::Rules parse(const std::string& text) {
    std::vector<std::string> errors;
    layers::Rules rules = layers::parseRules(text, errors);
    // These failures do not end the test, so every unreadable line is reported and the lines that
    // could be read are still used.
    for (const std::string& error : errors)
        ADD_FAILURE() << "layers.deps " << error;
    return rules;
}

TEST(Layers, EveryIncludeOfTheGameFollowsTheTable) {
    const layers::Rules rules = parse(readFile(kSource / "tests/layers/layers.deps"));
    ASSERT_FALSE(rules.allowed.empty());
    std::vector<layers::Include> includes;
    std::size_t files = 0;
    for (const auto& [folder, below] : rules.allowed) {
        // Ends the test with the folder's name before the directory iterator would throw on a
        // missing path.
        ASSERT_TRUE(fs::is_directory(kSource / folder)) << folder << " is in the table only";
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            // The path must be relative and use forward slashes on every platform, because the
            // checker takes the text before the first '/' as the folder.
            const std::string name = fs::relative(entry.path(), kSource).generic_string();
            for (layers::Include& inc : layers::readIncludes(name, readFile(entry.path())))
                includes.push_back(std::move(inc));
            ++files;
        }
    }
    // A scan that found hardly any sources would also find no violations; this floor keeps it from
    // passing.
    EXPECT_GT(files, 100u);
    // The failure is placed at the offending include itself, not at this loop.
    for (const layers::Violation& v : layers::check(rules, includes))
        ADD_FAILURE_AT((kSource / v.file).c_str(), v.line) << v.message;
}

// A tree of made-up files, as (file, its text) pairs, checked against `table`.
std::vector<layers::Violation>
checkTree(const std::string& table, const std::vector<std::pair<std::string, std::string>>& tree) {
    std::vector<layers::Include> includes;
    for (const auto& [file, text] : tree)
        for (layers::Include& inc : layers::readIncludes(file, text))
            includes.push_back(std::move(inc));
    return layers::check(parse(table), includes);
}

// "low" has an empty list and so may include only itself, each later folder may include those
// before it, and one pair in "top" is excepted.
const char* const kTable = "low:\n"
                           "mid: low  # a comment\n"
                           "top: low mid\n"
                           "mutual: top/A top/B\n";

// Each case lists its violations in the order check returns them. In "upward" the include stands
// on the third line, after a blank one and with spaces around the '#', so the expected place is
// "mid/M.cpp:3".
TEST(Layers, TheCheckNamesTheFileTheLineAndTheRuleBroken) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> tree;
        std::vector<std::pair<std::string, std::string>> found; // "file:line", part of the rule
    };
    const Case cases[] = {
        {"downward and own folder",
         {{"top/X.cpp", "#include \"top/X.h\"\n#include \"mid/M.h\"\n"},
          {"mid/M.cpp", "#include <vector>\n#include \"low/L.h\"\n"}},
         {}},
        {"upward",
         {{"mid/M.cpp", "#include \"mid/M.h\"\n\n  #  include \"top/X.h\"\n"}},
         {{"mid/M.cpp:3", "includes \"top/X.h\": mid may include only low (besides itself)"}}},
        {"a folder outside the table",
         {{"low/L.cpp", "#include \"tests/T.h\"\n"}},
         {{"low/L.cpp:1", "tests is not a folder of the layer table"}}},
        {"two files that include each other",
         {{"mid/P.cpp", "#include \"mid/Q.h\"\n"}, {"mid/Q.cpp", "#include \"mid/P.h\"\n"}},
         {{"mid/P.cpp:1", "mid/P and mid/Q include each other (the other way: mid/Q.cpp:1)"}}},
        {"a pair the table excepts",
         {{"top/A.cpp", "#include \"top/B.h\"\n"}, {"top/B.h", "#include \"top/A.h\"\n"}},
         {}},
    };
    for (const Case& c : cases) {
        const std::vector<layers::Violation> found = checkTree(kTable, c.tree);
        // The sizes must match before the loop, which uses the index of one list in the other.
        ASSERT_EQ(found.size(), c.found.size()) << c.what;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].file + ":" + std::to_string(found[i].line), c.found[i].first)
                << c.what;
            EXPECT_NE(found[i].message.find(c.found[i].second), std::string::npos)
                << c.what << ": " << found[i].message;
        }
    }
}

TEST(Layers, AnUnreadableTableLineIsAnError) {
    std::vector<std::string> errors;
    // The first line is good; the other three fail in turn for a folder listed twice, a missing
    // colon and a mutual entry with one name.
    layers::parseRules("low:\nlow: mid\nmid low\nmutual: a\n", errors);
    EXPECT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
}

} // namespace
