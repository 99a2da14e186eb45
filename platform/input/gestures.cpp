#include "platform/input/gestures.h"

#include <set>
#include <vector>

#include "platform/core/class_state.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"

namespace engine {
namespace {

struct Hub {
  std::vector<std::weak_ptr<GestureRecognizer>> recognizers;
  Gestures::CaptureRule rule;
  std::set<int> kept;  // touches the elements keep
};

Hub& hub() {
  static Hub h;
  return h;
}

const ClassState resetHub{[] { Gestures::reset(); }};

bool pressable(GameObject* element) {
  for (GameObject* o = element; o; o = o->parent())
    if (o->GetComponent<Button>() || o->GetComponent<InputField>() || o->GetComponent<ScrollRect>())
      return true;
  return false;
}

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

bool Gestures::keepsTouch(GameObject* element) {
  if (!element) return false;
  if (hub().rule)
    if (auto answer = hub().rule(element)) return *answer;
  return pressable(element);
}

void Gestures::dispatch(const PointerEvent& event, GameObject* element) {
  auto& h = hub();
  if (event.phase == PointerEvent::Phase::Down) {
    if (keepsTouch(element)) {
      h.kept.insert(event.id);
      return;
    }
    h.kept.erase(event.id);
  } else if (h.kept.count(event.id)) {
    if (event.phase == PointerEvent::Phase::Up) h.kept.erase(event.id);
    return;
  }
  auto recognizers = h.recognizers;
  for (auto& weak : recognizers)
    if (auto r = weak.lock()) r->process(event);
  std::erase_if(h.recognizers,
                [](const std::weak_ptr<GestureRecognizer>& w) { return w.expired(); });
}

void Gestures::reset() {
  hub().recognizers.clear();
  hub().rule = nullptr;
  hub().kept.clear();
}

}  // namespace engine
