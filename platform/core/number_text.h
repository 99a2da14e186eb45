#pragma once

#include <charconv>
#include <string>

namespace engine {

// Floating-point numbers to and from text, alike in every standard library: std::from_chars
// and std::to_chars where the library has them for floating point, and where it does not (the
// browser build's libc++) the C library's, held to the same rules: no leading white space or
// '+', no hex, the "C" locale's decimal point.
std::from_chars_result readNumber(const char* first, const char* last, double& value);
std::from_chars_result readNumber(const char* first, const char* last, float& value);
// The shortest text that reads back as the same value, fixed or scientific, whichever is
// shorter (fixed on a tie), as std::to_chars writes it; empty for nothing.
std::string shortestNumberText(double value);

// The C library's way, used where the standard library has no floating-point charconv.
std::from_chars_result portableReadNumber(const char* first, const char* last, double& value);
std::from_chars_result portableReadNumber(const char* first, const char* last, float& value);
std::string portableShortestNumberText(double value);

}  // namespace engine
