#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

// The clock a wait counts on: game time (scaled by the global time scale, stopped at 0), unscaled
// frame time (runs while the game is paused), or the wall clock (WallClock, whole seconds since
// 1970; the headless backend moves it with the frame step).
enum class WaitClock { Scaled, Unscaled, Wall };

struct WaitSeconds {
  double seconds;
  WaitClock clock = WaitClock::Scaled;
};
// Waits a number of seconds of game time.
inline WaitSeconds seconds(double s) {
  return {s, WaitClock::Scaled};
}
// Waits a number of seconds of unscaled time: ads, fades and players that run while paused.
inline WaitSeconds unscaledSeconds(double s) {
  return {s, WaitClock::Unscaled};
}
// Waits until the wall clock has moved on by that many seconds.
inline WaitSeconds wallClockSeconds(double s) {
  return {s, WaitClock::Wall};
}

// Waits until the next frame.
struct NextFrame {};
inline NextFrame nextFrame() {
  return {};
}

// Anything with `bool isDone() const` (an HTTP request, an ad load) can be awaited.
template <class T>
concept Pollable = requires(const T& op) {
  { op.isDone() } -> std::convertible_to<bool>;
};

// A routine is a C++20 coroutine owned by a component (Component::StartCoroutine): it runs at
// once up to its first co_await and is resumed by the frame loop, on the main thread, when what
// it waits for has happened. It dies with its component.
class Routine {
 public:
  struct promise_type {
    std::function<bool()> ready;  // empty: resume on the next tick

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct ConditionAwaiter {
      std::function<bool()> condition;
      bool await_ready() const { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) {
        h.promise().ready = std::move(condition);
      }
      void await_resume() const {}
    };
    ConditionAwaiter await_transform(WaitSeconds wait);
    ConditionAwaiter await_transform(NextFrame);
    template <Pollable T>
    ConditionAwaiter await_transform(T& op) {
      return {[&op] { return static_cast<bool>(op.isDone()); }};
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool done() const { return !handle_ || handle_.done(); }
  // Resumes the routine when what it waits for has happened; returns false once it has ended.
  bool tick();
  // Runs the first step at once.
  void begin();

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
