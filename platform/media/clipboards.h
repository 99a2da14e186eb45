#pragma once

#include <string>
#include <string_view>

#include "platform/media/clipboard.h"

namespace engine {

// Headless runs: keeps the last copied text and logs "Copied to the clipboard: " with it.
class MemoryClipboard final : public Clipboard {
 public:
  bool setText(std::string_view text) override;
  std::string text() override { return text_; }

 private:
  std::string text_;
};

// The desktop: the window system's clipboard (needs SDL's video subsystem). A failure is logged.
class SdlClipboard final : public Clipboard {
 public:
  bool setText(std::string_view text) override;
  std::string text() override;
};

}  // namespace engine
