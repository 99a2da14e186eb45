#pragma once

#include "platform/core/component.h"
#include "platform/core/vec.h"

namespace engine {

class GameObject;

// Scrollable content: the object is the viewport, `content` a child anchored to its top whose
// height grows with what it holds. Drags move it, with a little glide after release.
class ScrollRect : public Component {
 public:
  GameObject* content = nullptr;
  bool vertical = true;
  bool horizontal = false;

  void beginDrag(Vector2 point);
  void drag(Vector2 point);
  void endDrag();
  void scrollBy(float units);
  void Update() override;

  float maxOffset() const;

 private:
  void clamp();
  bool dragging_ = false;
  Vector2 last_{};
  float velocity_ = 0;
};

}  // namespace engine
