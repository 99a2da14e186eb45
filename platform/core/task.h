#pragma once

#include <memory>

namespace engine {

// Work that ends later, on the main thread. Copies share one state; a routine can co_await it.
class Task {
 public:
  Task() : done_(std::make_shared<bool>(false)) {}
  bool isDone() const { return *done_; }
  void complete() { *done_ = true; }

 private:
  std::shared_ptr<bool> done_;
};

}  // namespace engine
