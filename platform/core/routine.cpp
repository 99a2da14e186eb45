/*
 * Drives coroutines by polling: each co_await stores a condition in the promise, and tick()
 * resumes the coroutine once that condition holds. Time waits read their clock when awaited, and
 * an exception ends just the routine that threw it.
 */
#include "platform/core/routine.h"

#include <exception>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; the frame loop goes on.
  try {
    // Rethrowing is how the handlers below learn the exception's type.
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("Routine stopped by an error: ") + e.what());
  } catch (...) {
    Log::error("Routine stopped by an unknown error");
  }
}

namespace {

double now(WaitClock clock) {
  switch (clock) {
    case WaitClock::Unscaled:
      return Time::unscaledTime();
    case WaitClock::Wall:
      return static_cast<double>(WallClock::nowSeconds());
    case WaitClock::Scaled:
      break;
  }
  return Time::time();
}

}  // namespace

Routine::promise_type::ConditionAwaiter Routine::promise_type::await_transform(WaitSeconds wait) {
  // A wait of 2 begun at 10.5 ends on the first tick that reads 12.5 or later.
  double wakeAt = now(wait.clock) + wait.seconds;
  return {[wakeAt, clock = wait.clock] { return now(clock) >= wakeAt; }};
}

Routine::promise_type::ConditionAwaiter Routine::promise_type::await_transform(NextFrame) {
  // The strict comparison below keeps another tick in the same frame from resuming the routine.
  auto frame = Time::frameCount();
  return {[frame] { return Time::frameCount() > frame; }};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::begin() {
  if (handle_ && !handle_.done()) handle_.resume();
}

bool Routine::tick() {
  if (done()) return false;
  auto& ready = handle_.promise().ready;
  if (ready && !ready()) return true;
  // Cleared before resuming, because the next co_await stores its own condition during resume()
  // and clearing later would erase it.
  ready = nullptr;
  // The routine may start another one on its component, which can move this object: keep the
  // handle here.
  auto handle = handle_;
  handle.resume();
  return !handle.done();
}

}  // namespace engine
