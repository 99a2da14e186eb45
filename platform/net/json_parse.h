#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Why a text is not one JSON value, and where: the path of the value being read when it went
// wrong ("HttpClient.timeoutSeconds", "ubicaciones[2].orden_redes"), empty at the top.
class JsonParseError : public std::runtime_error {
 public:
  JsonParseError(std::string path, const std::string& reason);
  const std::string& path() const { return path_; }
  // The reason alone, without the path.
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// Deeper nesting than this is refused: no document of ours comes near it, and every level
// costs memory out of all proportion to the byte that opens it (a 16 MiB answer of '[' would
// otherwise take most of a gigabyte).
inline constexpr size_t kMaxJsonDepth = 100000;

// The value of a JSON text (one value, nothing after it but white space). Time and memory grow
// in step with the text, whatever its shape, objects with a million members included. A key
// given twice in one object keeps its first place and takes its last value. Numbers that do not
// fit a double (1e400) are errors. Throws JsonParseError.
nlohmann::json parseJson(std::string_view text);
// The same, object members in document order.
nlohmann::ordered_json parseOrderedJson(std::string_view text);

}  // namespace engine
