#pragma once

#include <type_traits>
#include <utility>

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

}  // namespace engine
