/*
 * Turns changes of activity into paired OnEnable and OnDisable calls and steps the component's
 * routines. The pairing rests on notifyActivity(), which compares the present state with the last
 * one reported, so a repeated call without a change does nothing.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"

namespace engine {

Component::~Component() = default;

RectTransform& Component::rectTransform() const {
  return owner_->rect();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  notifyActivity();
}

void Component::notifyActivity() {
  if (!awoken_) return;
  bool active = isActiveAndEnabled();
  if (active == notifiedEnabled_) return;
  // Recorded before the hook runs, so a hook that calls setEnabled() is compared with the state
  // just reported.
  notifiedEnabled_ = active;
  if (active) {
    OnEnable();
  } else {
    OnDisable();
  }
}

void Component::StartCoroutine(Routine routine) {
  routine.begin();
  // A routine that ends within its first step is never stored.
  if (!routine.done()) routines_.push_back(std::move(routine));
}

size_t Component::runningRoutines() const {
  size_t n = 0;
  for (auto& r : routines_) n += !r.done();
  return n;
}

void Component::tickRoutines() {
  // Index loop: a routine may start another one on this component while it runs.
  for (size_t i = 0; i < routines_.size(); ++i) routines_[i].tick();
  // Finished routines go only after the pass; erasing during it would shift the indexes.
  std::erase_if(routines_, [](const Routine& r) { return r.done(); });
}

}  // namespace engine
