#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine {
class Text;
}

namespace frente {

// A short message on a text label that fades in over half a second, stays, and fades out again.
class toastMessage : public engine::Component {
 public:
  engine::Text* txt = nullptr;

  void showToast(const std::string& s);
  void showToast(const std::string& text, int duration);

 private:
  engine::Routine fade(std::string text, int duration);
};

}  // namespace frente
