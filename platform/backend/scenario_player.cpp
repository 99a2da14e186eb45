/*
 * Plays a parsed scenario against the live world, called once a frame through step() with the game
 * time. Each call first moves a swipe in progress, then settles a pending wait, and only then
 * starts the steps that have come due. While something is awaited no new step starts, and the time
 * spent is added to delay_, which shifts all the steps after it. A step that cannot be carried out
 * leaves its reason in failure_ and ends the run as Failed.
 */
#include "platform/backend/scenario_player.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/device/back_key.h"
#include "platform/device/motion_sensor.h"
#include "platform/sdk/app_events_sdk.h"
#include "platform/ui/canvas.h"
#include "platform/ui/finger.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_input.h"

namespace engine {
namespace {

constexpr double kSwipeSeconds = 0.1;
// Two different fingers, so a tap or a touched text box does not disturb a swipe that is still
// moving.
constexpr int kSwipeFinger = 7;
constexpr int kTapFinger = 8;

// The first active object of that name that has a T; namesakes without one are passed over.
template <class T>
T* firstActive(World& world, const std::string& name) {
  T* found = nullptr;
  world.forEachActive([&](GameObject& o) {
    if (!found && o.name() == name) found = o.GetComponent<T>();
  });
  return found;
}

// Why a finger on `element` did not reach it.
std::string unreached(const std::string& element, const FingerTouch& touch) {
  if (touch.touched) return element + " is covered by '" + touch.cover + "'";
  return element + " is not where a finger can touch it";
}

}  // namespace

ScenarioPlayer::ScenarioPlayer(Scenario scenario, World& world, UiInput& ui, const Canvas& canvas)
    : scenario_(std::move(scenario)), world_(world), ui_(ui), canvas_(canvas) {}

std::vector<std::filesystem::path> ScenarioPlayer::takeShots() {
  // Leaves the list empty, so each screenshot is handed over once.
  return std::exchange(shots_, {});
}

// Returns false so that callers can write `return fail(...)`.
bool ScenarioPlayer::fail(const ScenarioStep& s, const std::string& why) {
  failure_ = "scenario line " + std::to_string(s.line) + ": " + why;
  return false;
}

ScenarioPlayer::Status ScenarioPlayer::step(double now) {
  if (swipe_) {
    // A swipe started at 2.0 is halfway at 2.05. If the next frame comes only at 2.3, t stops at 1
    // and the finger lifts at the full delta with the time 2.1, so a slow frame neither overshoots
    // nor stretches the swipe.
    double t = std::min(1.0, (now - swipe_->start) / kSwipeSeconds);
    Vector2 at = swipe_->from + swipe_->delta * static_cast<float>(t);
    bool done = t >= 1.0;
    ui_.pointer({done ? PointerEvent::Phase::Up : PointerEvent::Phase::Move, kSwipeFinger, at,
                 swipe_->start + t * kSwipeSeconds});
    if (done) swipe_.reset();
  }
  if (waiting_) {
    const ScenarioStep& w = *waiting_;
    if (world_.findActive(w.name)) {
      // A wait begun at 3 and met at 5 adds 2, so a step written for 4 runs at 6.
      delay_ += now - waitStart_;
      waiting_ = nullptr;
      if (w.verb == ScenarioStep::Verb::Dismiss && !tap(w, now)) return Status::Failed;
    } else if (now - waitStart_ > w.x) {
      // Running out of time fails a `wait` but not a `dismiss`, whose element may never come up.
      if (w.verb == ScenarioStep::Verb::Wait) {
        fail(w, "'" + w.name + "' did not show within " + std::to_string(static_cast<int>(w.x)) +
                    " s");
        return Status::Failed;
      }
      delay_ += now - waitStart_;  // nothing came up to close
      waiting_ = nullptr;
    } else {
      return Status::Running;
    }
  }
  // The 1e-9 absorbs rounding in the game time, so a step due on this frame is not put off to the
  // next. Several steps may run in one call, until one has to wait or quits.
  while (!quit_ && !waiting_ && next_ < scenario_.steps.size() &&
         scenario_.steps[next_].at + delay_ <= now + 1e-9) {
    const ScenarioStep& s = scenario_.steps[next_++];
    if (s.verb == ScenarioStep::Verb::Wait || s.verb == ScenarioStep::Verb::Dismiss) {
      if (!world_.findActive(s.name)) {
        // Points into scenario_.steps, which must not change while the wait lasts. Setting it also
        // ends the loop.
        waiting_ = &s;
        waitStart_ = now;
      } else if (s.verb == ScenarioStep::Verb::Dismiss && !tap(s, now)) {
        return Status::Failed;
      }
      continue;
    }
    if (!run(s, now)) return Status::Failed;
  }
  // `quit` ends the run at once, even in mid-swipe; a script that simply runs out of steps lets
  // its swipe finish first.
  if (quit_ || (next_ >= scenario_.steps.size() && !swipe_ && !waiting_)) return Status::Finished;
  return Status::Running;
}

bool ScenarioPlayer::tap(const ScenarioStep& s, double now) {
  FingerTap tap = tapButton(world_, ui_, s.name, kTapFinger, now);
  switch (tap.outcome) {
    case FingerTap::Outcome::Pressed:
      return true;
    case FingerTap::Outcome::Missing:
      return fail(s, "no active button named '" + s.name + "'");
    case FingerTap::Outcome::Disabled:
      return fail(s, "button '" + s.name + "' cannot be pressed now");
    case FingerTap::Outcome::Unreached:
      return fail(s, unreached("button '" + s.name + "'", tap.touch));
  }
  return true;
}

bool ScenarioPlayer::run(const ScenarioStep& s, double now) {
  using Verb = ScenarioStep::Verb;
  switch (s.verb) {
    case Verb::Tap:
      return tap(s, now);
    case Verb::Gravity:
      MotionSensor::setGravity({s.x, s.y, s.z});
      return true;
    case Verb::Swipe: {
      Vector2 from = canvas_.size() * 0.5f;
      if (!s.name.empty()) {
        GameObject* target = world_.findActive(s.name);
        if (!target) return fail(s, "no active element named '" + s.name + "'");
        FingerTouch touch = touchCentre(ui_, *target);
        // A swipe may start where nothing takes touches, but not on something lying over it.
        if (touch.touched && !touch.reaches) return fail(s, unreached("'" + s.name + "'", touch));
        from = touch.at;
      }
      if (swipe_) ui_.pointer({PointerEvent::Phase::Up, kSwipeFinger, swipe_->from, now});
      // Pixels of the screen, y down, as a finger moves; the canvas has y up.
      Vector2 delta{s.x / canvas_.scale(), -s.y / canvas_.scale()};
      // At a canvas scale of 2, "swipe 0 100" gives a delta of (0, -50). Only the press is sent
      // now; step() sends the moves from the next call on.
      swipe_ = Swipe{from, delta, now};
      ui_.pointer({PointerEvent::Phase::Down, kSwipeFinger, from, now});
      return true;
    }
    case Verb::Type: {
      InputField* field = firstActive<InputField>(world_, s.name);
      if (!field) return fail(s, "no active text input named '" + s.name + "'");
      // The finger touches the box first, which focuses it.
      FingerTouch touch = touchCentre(ui_, field->gameObject());
      touchAndLift(ui_, touch, kTapFinger, now);
      if (!touch.reaches) return fail(s, unreached("text input '" + s.name + "'", touch));
      // The text goes straight into the field, not through the UI's typed-text events.
      field->setText(s.text);
      return true;
    }
    case Verb::KeyBack:
      BackKey::pressed().invoke();
      return true;
    case Verb::Shot:
      shots_.emplace_back(s.text);
      return true;
    case Verb::Wait:  // handled by step()
    case Verb::Dismiss:
      return true;
    case Verb::Cover:
      if (!sdk::appevents::FB::IsInitialized())
        return fail(s, "the app-events SDK has not started, it cannot cover the game");
      sdk::appevents::FB::Cover(s.x);
      return true;
    case Verb::Quit:
      quit_ = true;
      return true;
  }
  return true;
}

}  // namespace engine
