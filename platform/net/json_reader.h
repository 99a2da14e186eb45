#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A document that does not parse, or a value that cannot be read as asked (see resolution()).
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text read from a node: none for JSON null, which is not the same as the empty text.
using JsonText = std::optional<std::string>;

// A node of a parsed document. Nodes share the document, so a node stays valid on its own; they
// are cheap to copy. Object members keep the order of the document. The conversions never fail
// on odd values: each gives a fixed result for every kind of node, as documented below.
class JsonNode {
 public:
  // Throws JsonError when the text is not one JSON value (empty, unbalanced, trailing garbage).
  static JsonNode parse(std::string_view text);

  // A node of its own holding value, such as the default of a lookup.
  explicit JsonNode(nlohmann::ordered_json value);

  bool isNull() const { return value_->is_null(); }

  // The member named key; none when absent or when this node is not an object. A member that is
  // present with the value null is found (a null node).
  std::optional<JsonNode> find(std::string_view key) const;
  // The member named key, or fallback when find() gives none.
  JsonNode get(std::string_view key, nlohmann::ordered_json fallback) const;

  // Children are the items of an array, or the member values of an object, in document order;
  // any other node has none.
  size_t childCount() const;
  std::vector<JsonNode> children() const;

  // The value's text form: a string as is, a number in its shortest decimal form ("5", "2.5"),
  // true and false as those words, the empty text for an array or object; none for null.
  JsonText text() const;
  // A number, or a string holding a decimal number (sign, fraction, exponent and surrounding
  // white space allowed), truncated toward zero and clamped to the 32-bit range; anything else,
  // null included, gives 0.
  int integer() const;
  // true/false as such; a string reading true or false in any case gives that value; any other
  // non-empty text form (numbers such as 0 included) gives true; an empty text form gives false.
  bool boolean() const;
  // The children by integer(); none when there are no children or when the only child reads 0.
  std::optional<std::vector<int>> integerList() const;
  // The children by text(); none when there are no children or when the only child is the
  // empty text.
  std::optional<std::vector<JsonText>> textList() const;

  struct Resolution {
    int width = 0;
    int height = 0;
  };
  // Reads "728x90px": removes every "px" and every space from the text form, splits at each
  // lower-case 'x' and reads the first two pieces as 32-bit integers. Throws JsonError for null,
  // fewer than two pieces, or a first or second piece that is not an integer.
  Resolution resolution() const;

 private:
  JsonNode(std::shared_ptr<const nlohmann::ordered_json> document,
           const nlohmann::ordered_json* value)
      : document_(std::move(document)), value_(value) {}

  std::shared_ptr<const nlohmann::ordered_json> document_;
  const nlohmann::ordered_json* value_;
};

}  // namespace engine
