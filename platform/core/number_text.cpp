/*
 * Converts between numbers and text in two ways with one interface. Where the standard library
 * announces floating-point from_chars and to_chars, readNumber() and shortestNumberText() call
 * them; elsewhere they fall to the portable versions, which are compiled in both cases. The
 * portable reader narrows what strtod and strtof accept, and the portable writer searches for the
 * fewest digits that read back unchanged.
 */
#include "platform/core/number_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <version>

namespace engine {

namespace {

bool numberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
}

bool letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '(' || c == ')' || c == '_' ||
         (c >= '0' && c <= '9');
}

// Reads with strtod/strtof from a copy holding only what from_chars could read: so no white
// space, no sign but a leading '-', and a hex prefix stops the number at its "0".
template <class T, class Read>
std::from_chars_result readWith(const char* first, const char* last, T& value, Read read) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  // A word such as inf or nan takes letters, digits, '_' and parentheses, so that "nan(1)" is
  // copied whole; a number takes only digits, '.', signs and the exponent letter.
  bool word = p != last && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
  if (p == last || !(word || (*p >= '0' && *p <= '9') || *p == '.'))
    return {first, std::errc::invalid_argument};
  // strtod needs a terminating null, which the range [first, last) need not have.
  std::string text(first, p);
  for (; p != last && (word ? letter(*p) : numberChar(*p)); ++p) text += *p;
  if (!word && text.size() > 1 && (text.back() == 'x' || text.back() == 'X')) text.pop_back();
  char* end = nullptr;
  // Cleared first, because a successful read leaves an old ERANGE in place.
  errno = 0;
  T read_value = read(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  // The copy matches the input byte for byte, so its offset carries over: "1e5-3" is copied whole,
  // strtod stops after "1e5", and stop is first + 3.
  const char* stop = first + (end - text.c_str());
  // Returns before the assignment: as with from_chars, value keeps its old content on failure.
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = read_value;
  return {stop, std::errc()};
}

}  // namespace

std::from_chars_result portableReadNumber(const char* first, const char* last, double& value) {
  return readWith(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

// Reads with strtof directly; going through double and narrowing could round twice.
std::from_chars_result portableReadNumber(const char* first, const char* last, float& value) {
  return readWith(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::string portableShortestNumberText(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits that read back as the value.
  char digits[64];
  // Precision counts the digits after the first, so this tries 1 to 17 digits, and 17 are enough
  // for every double. For 1500, "2e+03" fails and "1.5e+03" reads back.
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(digits, sizeof digits, "%.*e", precision, value);
    if (std::strtod(digits, nullptr) == value) break;
  }
  // digits: [-]d[.ddd]e(+|-)xx
  std::string text = digits;
  bool negative = text[0] == '-';
  size_t e = text.find('e');
  std::string mantissa = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
  int exponent = std::atoi(text.c_str() + e + 1);
  mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
  int count = static_cast<int>(mantissa.size());
  std::string scientific = mantissa.substr(0, 1);
  if (count > 1) scientific += "." + mantissa.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += exp;
  std::string fixed;
  // 1500 has mantissa "15", count 2 and exponent 3, so two zeros are appended.
  if (exponent >= count - 1) {
    fixed = mantissa + std::string(exponent - (count - 1), '0');
  } else if (exponent >= 0) {
    // 12.5 has mantissa "125" and exponent 1: two digits stand before the point.
    fixed = mantissa.substr(0, exponent + 1) + "." + mantissa.substr(exponent + 1);
  } else {
    // 0.05 has mantissa "5" and exponent -2: one zero goes between the point and the digits.
    fixed = "0." + std::string(-exponent - 1, '0') + mantissa;
  }
  // Plain notation wins a tie: 10000 stays as it is against "1e+04", both five characters, while
  // 0.00001 becomes "1e-05".
  const std::string& shorter = fixed.size() <= scientific.size() ? fixed : scientific;
  return negative ? "-" + shorter : shorter;
}

#if defined(__cpp_lib_to_chars)

std::from_chars_result readNumber(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

std::from_chars_result readNumber(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

std::string shortestNumberText(double value) {
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back exactly; for a double
  // that fits well within 64 characters.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

#else

std::from_chars_result readNumber(const char* first, const char* last, double& value) {
  return portableReadNumber(first, last, value);
}

std::from_chars_result readNumber(const char* first, const char* last, float& value) {
  return portableReadNumber(first, last, value);
}

std::string shortestNumberText(double value) {
  return portableShortestNumberText(value);
}

#endif

}  // namespace engine
