/*
 * Routes pointer events to the registered recognisers unless the element under the finger keeps
 * the touch. That decision is made once, on Down, and remembered by touch id so that the later
 * events of the touch follow it. The recognisers, capture callbacks and kept ids live in one
 * shared hub, which reset() empties.
 */
#include "platform/input/gestures.h"

#include <set>
#include <vector>

#include "platform/core/class_state.h"

namespace engine {
namespace {

struct Hub {
  // Weak references: registering does not keep a recogniser alive, so its owner must.
  std::vector<std::weak_ptr<GestureRecognizer>> recognizers;
  Gestures::CaptureRule rule;
  std::function<bool(GameObject*)> elementKeeps;
  std::set<int> kept;  // touches the elements keep
};

Hub& hub() {
  static Hub h;
  return h;
}

const ClassState resetHub{[] { Gestures::reset(); }};

}  // namespace

void Gestures::add(const std::shared_ptr<GestureRecognizer>& recognizer) {
  hub().recognizers.push_back(recognizer);
}

void Gestures::remove(const GestureRecognizer* recognizer) {
  std::erase_if(hub().recognizers, [&](const std::weak_ptr<GestureRecognizer>& w) {
    auto r = w.lock();
    return !r || r.get() == recognizer;
  });
}

void Gestures::setCaptureRule(CaptureRule rule) {
  hub().rule = std::move(rule);
}

void Gestures::setDefaultCapture(std::function<bool(GameObject* element)> keeps) {
  hub().elementKeeps = std::move(keeps);
}

bool Gestures::keepsTouch(GameObject* element) {
  if (!element) return false;
  // A definite answer wins, even false; only an empty one falls through to the default.
  if (hub().rule)
    if (auto answer = hub().rule(element)) return *answer;
  return hub().elementKeeps && hub().elementKeeps(element);
}

void Gestures::dispatch(const PointerEvent& event, GameObject* element) {
  auto& h = hub();
  if (event.phase == PointerEvent::Phase::Down) {
    if (keepsTouch(element)) {
      h.kept.insert(event.id);
      return;
    }
    // Clears a mark left under a reused id whose Up never came, which would otherwise block this
    // touch.
    h.kept.erase(event.id);
  } else if (h.kept.count(event.id)) {
    if (event.phase == PointerEvent::Phase::Up) h.kept.erase(event.id);
    return;
  }
  // Iterates over a copy because a recogniser's state callback may add or remove recognisers,
  // which would invalidate iterators into the hub's vector.
  auto recognizers = h.recognizers;
  for (auto& weak : recognizers)
    if (auto r = weak.lock()) r->process(event);
  std::erase_if(h.recognizers,
                [](const std::weak_ptr<GestureRecognizer>& w) { return w.expired(); });
}

void Gestures::reset() {
  hub().recognizers.clear();
  hub().rule = nullptr;
  hub().elementKeeps = nullptr;
  hub().kept.clear();
}

}  // namespace engine
