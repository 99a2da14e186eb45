#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace engine {

// Work that would hold a frame up (reading a large document), run on a thread of its own. The
// work touches nothing of the game's; the main thread takes its result once it is done, in one
// step. A routine can co_await it. Destroying it waits for the work to end.
// The page (the browser build) has no threads: there the work runs at once, in the constructor.
template <class T>
class BackgroundWork {
 public:
#ifdef __EMSCRIPTEN__
  explicit BackgroundWork(std::function<T()> work) {
    run(work);
  }
#else
  explicit BackgroundWork(std::function<T()> work)
      : thread_([this, work = std::move(work)] { run(work); }) {}
  ~BackgroundWork() {
    thread_.join();
  }
#endif
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  bool isDone() const {
    return done_.load(std::memory_order_acquire);
  }
  // Once done: the result, or what the work threw, thrown again here.
  T take() {
    if (error_) std::rethrow_exception(error_);
    return std::move(*result_);
  }

 private:
  void run(const std::function<T()>& work) {
    try {
      result_.emplace(work());
    } catch (...) {
      error_ = std::current_exception();
    }
    done_.store(true, std::memory_order_release);
  }

  std::atomic<bool> done_{false};
  std::optional<T> result_;
  std::exception_ptr error_;
#ifndef __EMSCRIPTEN__
  std::thread thread_;  // last: it starts once the rest is in place
#endif
};

}  // namespace engine
