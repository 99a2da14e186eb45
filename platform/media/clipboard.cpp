/*
 * Backs none() with one shared object, built on first use, that drops the text it is given.
 */
#include "platform/media/clipboard.h"

namespace engine {
namespace {

class NoClipboard final : public Clipboard {
 public:
  bool setText(std::string_view) override { return false; }
  std::string text() override { return {}; }
};

}  // namespace

Clipboard& Clipboard::none() {
  static NoClipboard none;
  return none;
}

}  // namespace engine
