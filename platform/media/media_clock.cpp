/*
 * Keeps one process-wide time, read from the steady clock or, after followFrameSteps(), summed
 * from advance() steps. Readers use the atomics without the lock; changes are made under the
 * mutex, and advance() and reset() then wake the waiters.
 */
#include "platform/media/media_clock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/core/class_state.h"

namespace engine {
namespace {

using Steady = std::chrono::steady_clock;

// Waiting threads look at their stop flag at least this often.
constexpr std::chrono::milliseconds kStopCheck{5};

std::mutex mutex;
std::condition_variable stepped;
std::atomic<bool> framed{false};
std::atomic<double> frameTime{0};
// reset() leaves this alone, so real time does not restart at 0.
const Steady::time_point origin = Steady::now();

const ClassState resetClock{[] { MediaClock::reset(); }};

}  // namespace

double MediaClock::now() {
  if (framed.load(std::memory_order_acquire)) return frameTime.load(std::memory_order_acquire);
  return std::chrono::duration<double>(Steady::now() - origin).count();
}

void MediaClock::waitUntil(double seconds, const std::atomic<bool>& stop) {
  std::unique_lock lock(mutex);
  while (!stop.load() && now() < seconds) {
    auto wait = kStopCheck;
    if (!framed.load()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::duration<double>(seconds - now()));
      // With 0.4 ms left the cast gives 0, and the floor of 1 ms keeps the loop from spinning;
      // with 20 ms left it waits 5.
      wait = std::min(wait, std::max(left, std::chrono::milliseconds(1)));
    }
    stepped.wait_for(lock, wait);
  }
}

void MediaClock::followFrameSteps() {
  std::lock_guard lock(mutex);
  // Zeroed before the release store, so a reader that sees the flag set does not get an old sum.
  frameTime.store(0);
  framed.store(true, std::memory_order_release);
}

bool MediaClock::followsFrameSteps() {
  return framed.load(std::memory_order_acquire);
}

void MediaClock::advance(double seconds) {
  if (!framed.load()) return;
  {
    std::lock_guard lock(mutex);
    frameTime.store(frameTime.load() + seconds, std::memory_order_release);
  }
  stepped.notify_all();
}

void MediaClock::reset() {
  {
    std::lock_guard lock(mutex);
    framed.store(false);
    frameTime.store(0);
  }
  stepped.notify_all();
}

}  // namespace engine
