#pragma once

#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace frente {

// The light pill behind a toast's label on a dark screen: shown while the label is, and as
// faded as it is.
class ToastBackdrop : public engine::Component {
 public:
  engine::Text* label = nullptr;
  engine::Image* pill = nullptr;
  engine::Color colour = engine::Color::white();

  void Update() override;
};

}  // namespace frente
