// The JSON reader and every accessor, on any bytes: nothing may crash, and the accessors keep
// their promises on whatever tree comes out.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/net/json_reader.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

void visit(const engine::JsonNode& node, int depth) {
  engine::JsonText text = node.text();
  check(text.has_value() != node.isNull());
  int integer = node.integer();
  bool flag = node.boolean();
  check(!node.isNull() || (integer == 0 && !flag));
  std::vector<engine::JsonNode> children = node.children();
  check(children.size() == node.childCount());
  if (auto list = node.integerList()) check(list->size() == children.size());
  if (auto list = node.textList()) check(list->size() == children.size());
  try {
    node.resolution();
  } catch (const engine::JsonError&) {
  }
  for (const char* key : {"", "id_ubicacion", "orden_redes", "ubicaciones"}) {
    std::optional<engine::JsonNode> member = node.find(key);
    check(!member || node.childCount() > 0);
    node.get(key, 5).integer();
  }
  // Deep documents are walked to a fixed depth: the reader itself is not recursive.
  if (depth < 64)
    for (const engine::JsonNode& child : children) visit(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    visit(engine::JsonNode::parse(text), 0);
  } catch (const engine::JsonError&) {
  }
  return 0;
}
