#pragma once

#include <string>
#include <string_view>

namespace engine {

// The system clipboard, as services().clipboard.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the text could not be placed on the clipboard.
  virtual bool setText(std::string_view text) = 0;
  // What the clipboard holds as text; empty when it holds none.
  virtual std::string text() = 0;

  // A clipboard that keeps nothing: setText() is false, text() empty.
  static Clipboard& none();
};

}  // namespace engine
