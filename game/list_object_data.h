#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace frente {

// One row of the word-list editor: the word and the button that removes it.
class listObjectData : public engine::Component {
 public:
  engine::Text* text = nullptr;
  engine::Button* btn = nullptr;
  int32_t id_texto = -1;  // the row's position in the list
};

}  // namespace frente
