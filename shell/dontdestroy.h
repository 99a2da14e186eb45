#pragma once

#include "platform/core/component.h"

namespace frente {

// Keeps the first object that carries it alive across screen loads; the copy a later load of
// the same screen brings in is destroyed.
class dontdestroy : public engine::Component {
 public:
  static dontdestroy* instance;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace frente
