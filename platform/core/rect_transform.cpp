/*
 * Works out sizes and positions from anchors, pivot and offsets on each call, caching nothing.
 * Sizes recurse up the parents, so a change in an ancestor shows in the next call. One reference
 * point, taken from the anchors and pivot, converts between anchoredPosition and local position in
 * both directions.
 */
#include "platform/core/rect_transform.h"

#include "platform/core/game_object.h"

namespace engine {
namespace {

Vector2 lerp(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

Vector2 RectTransform::size() const {
  GameObject* parent = owner_.parent();
  Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
  return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

Rect RectTransform::localRect() const {
  Vector2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::anchorReference() const {
  GameObject* parent = owner_.parent();
  if (!parent) return {};
  Rect pr = parent->rect().localRect();
  Vector2 origin{pr.x, pr.y};
  Vector2 psize{pr.width, pr.height};
  Vector2 aMin = origin + anchorMin * psize;
  Vector2 aMax = origin + anchorMax * psize;
  return lerp(aMin, aMax, pivot);
}

Vector3 RectTransform::localPosition() const {
  Vector2 p = anchorReference() + anchoredPosition;
  return {p.x, p.y, 0};
}

void RectTransform::setLocalPosition(Vector3 p) {
  anchoredPosition = Vector2{p.x, p.y} - anchorReference();
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // With left 10 and right 30 in a parent 200 wide, sizeDelta.x is -40 and anchoredPosition.x is
  // -10: the object is 160 wide and its centre sits 10 left of the parent's.
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

void RectTransform::anchor(Vector2 anchorAndPivot, Vector2 position, Vector2 s) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  anchoredPosition = position;
  sizeDelta = s;
}

}  // namespace engine
