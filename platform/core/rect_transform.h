#pragma once

#include "platform/core/vec.h"

namespace engine {

class GameObject;

// An axis-aligned rectangle in canvas units, y pointing up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  bool covers(const Rect& o) const {
    return x <= o.x && y <= o.y && x + width >= o.x + o.width && y + height >= o.y + o.height;
  }
};

// Where an object sits inside its parent, with the anchor/pivot model UI designers know:
// anchors are fractions of the parent's rectangle, the pivot a fraction of the object's own,
// anchoredPosition the pivot's offset from the anchor point, sizeDelta the size beyond the
// anchored span. Canvas units, y up.
class RectTransform {
 public:
  explicit RectTransform(GameObject& owner) : owner_(owner) {}

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};
  Vector3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees about z; turns the object's own picture

  // Where the object was last laid out, in canvas units, and its accumulated scale.
  Rect worldRect{};
  float worldScale = 1;

  // Size in canvas units, from the parent's current size.
  Vector2 size() const;
  // Position of the pivot relative to the parent's pivot.
  Vector3 localPosition() const;
  void setLocalPosition(Vector3 p);
  // Rectangle relative to the object's own pivot.
  Rect localRect() const;

  void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  void anchor(Vector2 anchorAndPivot, Vector2 position, Vector2 size);

 private:
  Vector2 anchorReference() const;
  GameObject& owner_;
};

}  // namespace engine
