// Line wrapping of dialogue text (27 bytes) and notebook text (19 bytes).
#include "story/PemNote.h"
#include "story/Plot.h"
#include "story/Plot2.h"

#include <gtest/gtest.h>

namespace {

struct WrapCase {
    const char* name;
    std::string in;
    std::string out;
};

TEST(TextWrap, DialogueCutsAfterEvery27Bytes) {
    // A text that fits in 27 bytes comes back whole; a longer one gets "-\n" after each full
    // block, the last one included. So 54 bytes give two cuts and nothing after the second, while
    // 60 give 27 + 27 + 6.
    const std::string a27(27, 'a'), b27(27, 'b');
    const WrapCase cases[] = {
        {"empty", "", ""},
        {"27 bytes unchanged", a27, a27},
        {"28 bytes", a27 + "z", a27 + "-\nz"},
        {"54 bytes ends in an empty line", a27 + b27, a27 + "-\n" + b27 + "-\n"},
        {"60 bytes", a27 + b27 + "123456", a27 + "-\n" + b27 + "-\n123456"},
    };
    // Both functions answer to one table, so a change to the wrapping of one has to be made in the
    // other too.
    for (const WrapCase& c : cases) {
        EXPECT_EQ(getShowWord(c.in), c.out) << c.name;
        EXPECT_EQ(getShowWord2(c.in), c.out) << c.name;
    }
}

TEST(TextWrap, NotebookCutsAfterEvery19Bytes) {
    // Spaces count like any other byte: "PE Boss:" is 8 bytes, 11 of the 16 spaces fill the line
    // to 19, and the other 5 start the next line.
    const WrapCase cases[] = {
        {"19 bytes unchanged", "Political Boss:    ", "Political Boss:    "},
        {"20 bytes", std::string(19, 'x') + "y", std::string(19, 'x') + "-\ny"},
        {"CET-6 tip, four lines", "CET-6 Boss:        CET-6 is not as easy as you think!Good luck!",
         "CET-6 Boss:        -\nCET-6 is not as eas-\ny as you think!Good-\n luck!"},
        {"PE title spills 5 spaces", "PE Boss:                PE", "PE Boss:           -\n     PE"},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(pemGetShowWord(c.in), c.out) << c.name;
}

} // namespace
