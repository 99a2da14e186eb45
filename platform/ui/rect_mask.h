#pragma once

#include "platform/core/component.h"

namespace engine {

// Children are drawn and touched only inside this object's rectangle.
class RectMask : public Component {};

}  // namespace engine
