#pragma once

#include "platform/core/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace frente {

// One row of the results list: the word and its guessed/passed mark.
class scoreListObject : public engine::Component {
 public:
  engine::Text* text = nullptr;
  engine::Button* btn = nullptr;
};

}  // namespace frente
