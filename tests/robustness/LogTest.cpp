// The log quotes bytes of hostile files: whatever they hold, a report stays one line on
// stderr and no control code reaches the terminal.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

TEST(Log, ControlBytesInAMessageAreWrittenAsEscapes) {
    struct Case {
        const char* quoted;
        const char* shown;
    };
    const Case cases[] = {
        {"plain.png", "plain.png"},
        {"two\nlines", "two\\x0alines"},
        {"cr\r\tab", "cr\\x0d\\x09ab"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"del\x7f", "del\\x7f"},
        {"\x01\x1f", "\\x01\\x1f"},
        {"caf\xc3\xa9 ~", "caf\xc3\xa9 ~"}, // text beyond ASCII is kept as it is
    };
    for (const Case& c : cases) {
        CaptureStderr();
        eng::logLine("assets", "cannot read '%s'", c.quoted);
        EXPECT_EQ(GetCapturedStderr(), std::string("assets: cannot read '") + c.shown + "'\n")
            << c.shown;
    }
}

TEST(Log, LogOnceEscapesToo) {
    CaptureStderr();
    eng::logOnce("assets", "log-test\nkey", "bad key '%s'", "a\nb");
    EXPECT_EQ(GetCapturedStderr(), "assets: bad key 'a\\x0ab'\n");
}

} // namespace
