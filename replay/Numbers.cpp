/*
 * Numbers go through charconv where the library announces floating-point support, and through
 * printf and strtod otherwise. The fallback pair is compiled in both cases and must give the same
 * results, with '.' as the C locale's decimal point.
 */
#include "replay/Numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

#if defined(__cpp_lib_to_chars)
template <class T> std::string viaToChars(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}
#endif

// Compared at the value's own precision: 0.1f needs one digit as a float but many more as a
// double.
bool readsBackAs(const char* text, double value, bool asFloat) {
    return asFloat ? std::strtof(text, nullptr) == float(value)
                   : std::strtod(text, nullptr) == value;
}

} // namespace

std::string shortestTextByPrintf(double value, bool asFloat) {
    // Taken from the sign bit and not from a comparison with 0, so that negative zero prints as
    // "-0".
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    // The fewest significant digits that read back exactly, from printf's scientific form.
    char sci[64];
    int digits = 1;
    // 17 significant digits identify any double, so the loop needs no test there; the print below
    // covers that case.
    for (; digits < 17; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, magnitude);
        if (readsBackAs(sci, magnitude, asFloat))
            break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, magnitude);
    const std::string s = sci;
    const std::size_t e = s.find('e');
    std::string mantissa;
    for (char c : s.substr(0, e))
        if (c != '.')
            mantissa += c;
    // For 12.5 the text is "1.25e+01", which leaves mantissa "125", digits 3 and exponent 1.
    const int exponent = std::atoi(s.c_str() + e + 1);

    // Fixed: the same digits with the point moved; a whole number prints all its digits.
    std::string fixed;
    if (exponent >= digits - 1) {
        char whole[400];
        // Padding the mantissa with zeros would be wrong for large values, whose exact digits go
        // on past the shortest ones. The longest double has 309 digits, which fit.
        std::snprintf(whole, sizeof whole, "%.0f", magnitude);
        fixed = whole;
    } else if (exponent >= 0) {
        // 12.5 becomes "12" + "." + "5"; below, 0.00125 has exponent -3 and gets two zeros after
        // the point.
        fixed = mantissa.substr(0, exponent + 1) + "." + mantissa.substr(exponent + 1);
    } else {
        fixed = "0." + std::string(-exponent - 1, '0') + mantissa;
    }
    const std::string& best = fixed.size() <= s.size() ? fixed : s;
    return negative ? "-" + best : best;
}

std::optional<double> parseByStrtod(std::string_view text, bool asFloat) {
    // strtod itself would skip leading spaces and take a '+' or hexadecimal, which from_chars
    // refuses.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    if (text.find_first_of("xXpP") != std::string_view::npos)
        return std::nullopt;
    // A string_view need not end in a null, which strtod relies on.
    const std::string copy(text);
    char* end = nullptr;
    const double value =
        asFloat ? std::strtof(copy.c_str(), &end) : std::strtod(copy.c_str(), &end);
    // The finite test turns away "inf" and "nan" as well as overflow such as 1e999.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string shortestText(float value) {
#if defined(__cpp_lib_to_chars)
    return viaToChars(value);
#else
    return shortestTextByPrintf(value, true);
#endif
}

std::string shortestText(double value) {
#if defined(__cpp_lib_to_chars)
    return viaToChars(value);
#else
    return shortestTextByPrintf(value, false);
#endif
}

std::optional<float> parseFloat(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    float value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
#else
    auto value = parseByStrtod(text, true);
    if (!value)
        return std::nullopt;
    return float(*value);
#endif
}

} // namespace platform
