/*
 * Wraps a parsed JSON tree in light nodes and converts loosely typed values to the forms callers
 * ask for. parse() puts the tree behind a shared const pointer; find() and children() hand out
 * nodes that pair this pointer with the address of an element inside the tree, so one node keeps
 * the whole document alive. The tree must not change after that, since a moved element would leave
 * those addresses dangling. The conversions build on one another: boolean(), textList() and
 * resolution() start from text(), integerList() from integer().
 */
#include "platform/net/json_reader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/core/number_text.h"
#include "platform/net/json_parse.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

std::string_view trimSpace(std::string_view s) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  size_t first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Splits an optional leading sign off; true when it was a minus.
bool takeSign(std::string_view& s) {
  bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  return negative;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A decimal number written the plain way: [sign] digits [. digits] [e [sign] digits], with
// white space around it. No hex, no "inf" or "nan".
std::optional<double> parseDecimal(std::string_view s) {
  s = trimSpace(s);
  bool negative = takeSign(s);
  // With one sign gone, a digit or point must follow, so "+-5", "inf" and "nan" stop here instead
  // of reaching readNumber().
  if (s.empty() || !(isDigit(s.front()) || s.front() == '.')) return std::nullopt;
  double value = 0;
  auto [end, error] = readNumber(s.data(), s.data() + s.size(), value);
  // The number must use up the whole text: "12px" reads 12 but leaves "px", so it is refused.
  if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// A 32-bit integer: [sign] digits, with white space around it; out of range is no integer.
std::optional<int> parseInt32(std::string_view s) {
  s = trimSpace(s);
  bool negative = takeSign(s);
  if (s.empty() || !isDigit(s.front())) return std::nullopt;
  uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  // The negative side reaches one further: "-2147483648" is read as magnitude 2147483648, which
  // passes only with the minus. Magnitudes beyond 64 bits have already failed in from_chars.
  uint64_t limit = negative ? uint64_t{INT_MAX} + 1 : uint64_t{INT_MAX};
  if (magnitude > limit) return std::nullopt;
  return static_cast<int>(negative ? -static_cast<int64_t>(magnitude)
                                   : static_cast<int64_t>(magnitude));
}

int clampToInt(double value) {
  // NaN has to go first: it fails both range tests below, and casting it to int is undefined.
  if (std::isnan(value)) return 0;
  value = std::trunc(value);
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

int clampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// Removes every occurrence of piece, scanning once from the left.
std::string removeAll(std::string_view text, std::string_view piece) {
  std::string result;
  size_t from = 0;
  for (size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, from)) {
    result.append(text.substr(from, at - from));
    from = at + piece.size();
  }
  result.append(text.substr(from));
  return result;
}

}  // namespace

JsonNode JsonNode::parse(std::string_view text) {
  try {
    auto document = std::make_shared<const Json>(parseOrderedJson(text));
    // Taken before the move below, because the order in which the two arguments are evaluated is
    // not fixed and document could already be empty.
    const Json* root = document.get();
    return JsonNode(std::move(document), root);
  } catch (const JsonParseError& e) {
    throw JsonError(std::string("JSON parse error: ") + e.what());
  }
}

// document_ is declared before value_ and so is initialised first; swapping the members would make
// value_ read an unset pointer.
JsonNode::JsonNode(nlohmann::ordered_json value)
    : document_(std::make_shared<const Json>(std::move(value))), value_(document_.get()) {}

std::optional<JsonNode> JsonNode::find(std::string_view key) const {
  if (!value_->is_object()) return std::nullopt;
  auto member = value_->find(key);
  if (member == value_->end()) return std::nullopt;
  return JsonNode(document_, &*member);
}

JsonNode JsonNode::get(std::string_view key, nlohmann::ordered_json fallback) const {
  // A member holding null counts as present: for {"a":null}, get("a", 5) is the null node, whose
  // integer() is 0 and not 5.
  if (auto member = find(key)) return *member;
  return JsonNode(std::move(fallback));
}

size_t JsonNode::childCount() const {
  // The type test matters because nlohmann gives a plain number or string a size of 1.
  return value_->is_array() || value_->is_object() ? value_->size() : 0;
}

std::vector<JsonNode> JsonNode::children() const {
  std::vector<JsonNode> result;
  // nlohmann iterates over a scalar as a range of one, so without this test a number would be
  // listed as its own child.
  if (!value_->is_array() && !value_->is_object()) return result;
  result.reserve(value_->size());
  for (const Json& child : *value_) result.push_back(JsonNode(document_, &child));
  return result;
}

JsonText JsonNode::text() const {
  switch (value_->type()) {
    case Json::value_t::null:
      return std::nullopt;
    case Json::value_t::string:
      return value_->get_ref<const std::string&>();
    case Json::value_t::boolean:
      return value_->get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
      return std::to_string(value_->get<int64_t>());
    // Kept apart from the signed case so that values above the signed 64-bit range, such as
    // 18446744073709551615, keep their digits.
    case Json::value_t::number_unsigned:
      return std::to_string(value_->get<uint64_t>());
    case Json::value_t::number_float:
      return shortestNumberText(value_->get<double>());
    default:
      return std::string();
  }
}

int JsonNode::integer() const {
  switch (value_->type()) {
    case Json::value_t::number_integer:
      return clampToInt(value_->get<int64_t>());
    case Json::value_t::number_unsigned:
      // Capped while still unsigned; cast first, 18446744073709551615 would turn into -1.
      return clampToInt(static_cast<int64_t>(std::min<uint64_t>(value_->get<uint64_t>(), INT_MAX)));
    case Json::value_t::number_float:
      return clampToInt(value_->get<double>());
    case Json::value_t::string:
      // Strings go through the decimal reader, not parseInt32(), so "2.9" gives 2 and "1e3" gives
      // 1000, while "abc" falls back to 0.
      return clampToInt(parseDecimal(value_->get_ref<const std::string&>()).value_or(0.0));
    default:
      return 0;
  }
}

bool JsonNode::boolean() const {
  if (value_->is_boolean()) return value_->get<bool>();
  JsonText form = text();
  if (!form) return false;
  std::string_view word = trimSpace(*form);
  if (equalsIgnoringCase(word, "true")) return true;
  if (equalsIgnoringCase(word, "false")) return false;
  // Tests the untrimmed form: a string of one space is true, while "" and an empty array are
  // false.
  return !form->empty();
}

std::optional<std::vector<int>> JsonNode::integerList() const {
  std::vector<int> list;
  for (const JsonNode& child : children()) list.push_back(child.integer());
  // A lone child that merely converts to 0 counts too, so ["abc"] gives none just as [0] does, but
  // [0, 0] is a list of two.
  if (list.empty() || (list.size() == 1 && list.front() == 0)) return std::nullopt;
  return list;
}

std::optional<std::vector<JsonText>> JsonNode::textList() const {
  std::vector<JsonText> list;
  for (const JsonNode& child : children()) list.push_back(child.text());
  // A null text does not equal "", so [null] gives a list with one null text, while [""] and [[]]
  // give none.
  if (list.empty() || (list.size() == 1 && list.front() == "")) return std::nullopt;
  return list;
}

JsonNode::Resolution JsonNode::resolution() const {
  JsonText form = text();
  if (!form) throw JsonError("resolution is null");
  // "728 x 90px" becomes "728 x 90" and then "728x90", which splits at index 3.
  std::string compact = removeAll(removeAll(*form, "px"), " ");
  size_t firstX = compact.find('x');
  if (firstX == std::string::npos) throw JsonError("resolution without an x: " + *form);
  size_t secondX = compact.find('x', firstX + 1);
  std::string_view all(compact);
  std::optional<int> width = parseInt32(all.substr(0, firstX));
  // With no second x, secondX is npos and the huge count is cut at the end of the text. For
  // "728x90x2" the count is 6 - 3 - 1 = 2, giving "90"; the rest is ignored.
  std::optional<int> height = parseInt32(all.substr(firstX + 1, secondX - firstX - 1));
  if (!width || !height) throw JsonError("resolution is not two integers: " + *form);
  return {*width, *height};
}

}  // namespace engine
