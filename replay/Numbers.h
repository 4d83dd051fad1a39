// Numbers: floating-point numbers to and from text in their shortest exact form, the way
// std::to_chars and std::from_chars do it, also where the standard library lacks those for
// floating point (the web build's): dumps and input scripts must read the same everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The shortest text that reads back as exactly `value`, in fixed or scientific notation,
// whichever is shorter (fixed on a tie), as std::to_chars(first, last, value) prints it.
// Finite values only.
std::string shortestText(float value);
std::string shortestText(double value);
// A whole decimal number (no leading space or '+', no hexadecimal) as std::from_chars reads
// it; nullopt when the text is not one or is not finite.
std::optional<float> parseFloat(std::string_view text);

// The same through printf and strtod, for libraries without floating-point to_chars; public
// so that a test can hold it against the standard library.
std::string shortestTextByPrintf(double value, bool asFloat);
std::optional<double> parseByStrtod(std::string_view text, bool asFloat);

} // namespace platform
