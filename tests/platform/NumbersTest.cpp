// The printf-based number text, which the web build uses for want of floating-point
// to_chars, must print and read exactly as the standard library does here: dumps from the two
// builds are compared byte for byte.
#include "replay/Numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// With no format or precision given, to_chars writes the shortest text that reads back to the same
// value of type T. The type matters: 0.1f gives "0.1" as a float, but a longer text once widened
// to double.
template <class T> std::string standard(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, end);
}

TEST(Numbers, PrintfTextIsTheStandardShortestText) {
    // Includes the sign of negative zero, the smallest and largest doubles, and sizes near the
    // change between plain and exponent form. The last literal is 2^53 + 1, which no double holds,
    // so it is stored as 9007199254740992.
    const double tricky[] = {0.0,
                             -0.0,
                             1,
                             -1,
                             270,
                             1126,
                             100,
                             1e20,
                             1e21,
                             1e-5,
                             1.5e-7,
                             0.1,
                             1.0 / 3,
                             123456789,
                             5e-324,
                             1.7976931348623157e308,
                             2.5e15,
                             0.001,
                             1234.5678,
                             -652.1417,
                             9007199254740993.0};
    for (double v : tricky) {
        EXPECT_EQ(platform::shortestTextByPrintf(v, false), standard(v)) << v;
        const float f = float(v);
        // The largest double lies beyond float's range, so its float form is infinite and is
        // skipped.
        if (std::isfinite(f)) {
            EXPECT_EQ(platform::shortestTextByPrintf(f, true), standard(f)) << f;
        }
    }
    // Random bit patterns reach every exponent and digit count.
    std::mt19937_64 random(16);
    for (int i = 0; i < 20000; ++i) {
        // Keeps the low 32 bits of the draw. Patterns that are infinite or NaN are passed over.
        // The fixed seed makes a failure repeatable.
        const auto f = std::bit_cast<float>(std::uint32_t(random()));
        if (std::isfinite(f)) {
            ASSERT_EQ(platform::shortestTextByPrintf(f, true), standard(f)) << f;
        }
        const auto d = std::bit_cast<double>(std::uint64_t(random()));
        if (std::isfinite(d)) {
            ASSERT_EQ(platform::shortestTextByPrintf(d, false), standard(d)) << d;
        }
    }
    // And the values the game is made of: positions of a few hundredths.
    for (int i = -200000; i <= 200000; i += 7) {
        // The first term is exact in binary and reaches 3125 either way; the second, at most 0.12
        // in size, brings in digits that are not. For i = 64 the sum is 1 + 0.12.
        const float f = float(i) / 64.0f + 0.01f * float(i % 13);
        ASSERT_EQ(platform::shortestTextByPrintf(f, true), standard(f)) << f;
    }
}

TEST(Numbers, StrtodReadsWhatFromCharsReads) {
    // strtod alone would accept a leading space, a plus sign and hexadecimal, which from_chars
    // refuses, so the parser has to rule these out itself.
    const char* texts[] = {"0",    "-0",   "12",     "-3.5", ".5",          "-.5", "5.",
                           "1e3",  "1E-3", "270.25", "+1",   " 1",          "1 ",  "",
                           "-",    ".",    "e5",     "0x10", "1p3",         "inf", "nan",
                           "1e99", "1,5",  "12a",    "--1",  "3.4028235e38"};
    for (const char* text : texts) {
        // from_chars leaves its target untouched when it fails, hence the starting value.
        float value{};
        const std::string_view s(text);
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // Success needs the whole text used: "12a" reads 12 without an error but stops early. The
        // finite test drops "inf" and "nan", which from_chars accepts.
        const bool good = ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
        // Float range applies here: 1e99 would fit a double but must be refused.
        const auto got = platform::parseByStrtod(s, true);
        ASSERT_EQ(got.has_value(), good) << '"' << text << '"';
        if (good) {
            EXPECT_EQ(float(*got), value) << text;
        }
    }
}

} // namespace
