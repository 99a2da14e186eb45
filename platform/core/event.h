#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventCore {
  virtual ~EventCore() = default;
  virtual void remove(uint64_t id) = 0;
};
}  // namespace detail

// Keeps a handler subscribed while it lives; destroying or resetting it unsubscribes.
// Outliving the event is fine.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventCore> core, uint64_t id)
      : core_(std::move(core)), id_(id) {}
  Subscription(Subscription&& o) noexcept
      : core_(std::move(o.core_)), id_(std::exchange(o.id_, 0)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      reset();
      core_ = std::move(o.core_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  ~Subscription() { reset(); }
  void reset() {
    if (auto core = core_.lock()) core->remove(id_);
    core_.reset();
    id_ = 0;
  }

 private:
  std::weak_ptr<detail::EventCore> core_;
  uint64_t id_ = 0;
};

// A typed multicast event. Handlers run in subscription order; a handler may subscribe or
// unsubscribe others (or itself) while the event is being raised.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  [[nodiscard]] Subscription subscribe(Handler handler) {
    uint64_t id = core_->next++;
    core_->slots.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return Subscription(core_, id);
  }

  void invoke(Args... args) const {
    auto slots = core_->slots;  // copy: handlers may change the list
    for (auto& slot : slots) {
      if (core_->contains(slot.id)) (*slot.fn)(args...);
    }
  }

  size_t size() const { return core_->slots.size(); }

 private:
  struct Slot {
    uint64_t id;
    std::shared_ptr<Handler> fn;
  };
  struct Core : detail::EventCore {
    std::vector<Slot> slots;
    uint64_t next = 1;
    void remove(uint64_t id) override {
      std::erase_if(slots, [id](const Slot& s) { return s.id == id; });
    }
    bool contains(uint64_t id) const {
      for (auto& s : slots)
        if (s.id == id) return true;
      return false;
    }
  };
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace engine
