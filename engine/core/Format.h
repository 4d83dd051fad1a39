// printf-style formatting into a std::string ("X%d", "tamzong%d.png").
#pragma once

#include <string>

namespace eng {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace eng
