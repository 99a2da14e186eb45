#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// One service of the run: the implementation bound to it, or else the service's own honest
// stand-in `T::none()` (which does nothing and says so through its results), so a caller never
// checks for null.
template <class T>
class Slot {
 public:
  T& operator*() const { return bound_ ? *bound_ : std::remove_const_t<T>::none(); }
  T* operator->() const { return &**this; }
  bool bound() const { return bound_ != nullptr; }
  // The implementation bound before; null when there was none.
  T* bind(T* service) { return std::exchange(bound_, service); }

 private:
  T* bound_ = nullptr;
};

// Binds an implementation for the lifetime of the scope, then puts back what was bound before.
template <class T>
class Binding {
 public:
  Binding(Slot<T>& slot, T& service) : slot_(slot), previous_(slot.bind(&service)) {}
  ~Binding() { slot_.bind(previous_); }
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

 private:
  Slot<T>& slot_;
  T* previous_;
};

// The services a run binds, one line each, the same way: made here and owned (make), or owned
// elsewhere (bind). Each stays bound while the set lives; they go in the reverse order, each
// slot given back before its implementation goes.
class BoundServices {
 public:
  BoundServices() = default;
  ~BoundServices() {
    while (!held_.empty()) held_.pop_back();
  }
  BoundServices(const BoundServices&) = delete;
  BoundServices& operator=(const BoundServices&) = delete;

  // Makes an `Impl` of `args`, binds it into `slot` and returns it.
  template <class Impl, class T, class... Args>
  Impl& make(Slot<T>& slot, Args&&... args) {
    auto held = std::make_unique<Made<Impl, T>>(slot, std::forward<Args>(args)...);
    Impl& made = held->service;
    held_.push_back(std::move(held));
    return made;
  }
  // Binds a service that lives elsewhere, for as long as this set does.
  template <class T>
  void bind(Slot<T>& slot, std::type_identity_t<T>& service) {
    held_.push_back(std::make_unique<Bound<T>>(slot, service));
  }

 private:
  struct Held {
    virtual ~Held() = default;
  };
  template <class T>
  struct Bound final : Held {
    Bound(Slot<T>& slot, T& service) : binding(slot, service) {}
    Binding<T> binding;
  };
  template <class Impl, class T>
  struct Made final : Held {
    template <class... Args>
    explicit Made(Slot<T>& slot, Args&&... args)
        : service(std::forward<Args>(args)...), binding(slot, service) {}
    Impl service;
    Binding<T> binding;  // after the service: given back before it goes
  };
  std::vector<std::unique_ptr<Held>> held_;
};

}  // namespace engine
