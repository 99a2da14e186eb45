#pragma once

#include <vector>

#include "platform/core/routine.h"

namespace engine {

class GameObject;
class RectTransform;

// Behaviour attached to an object. The hooks run on the main thread:
// Awake when the object has been built (its fields wired), Start before its first frame,
// Update every frame while its object is active, OnDestroy when the object goes away.
// OnEnable and OnDisable come in pairs, every time the component starts or stops being active
// and enabled: its object (or a parent) switched on or off, setEnabled(), and OnDisable once more
// before OnDestroy when it was enabled.
//
// Routines belong to the component, not to its activity: they keep running while the object is
// inactive or the component disabled, and end only when the component is destroyed.
class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  RectTransform& rectTransform() const;
  template <class T>
  T* GetComponent() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Runs the routine's first step now; the frame loop resumes it later. It dies with this
  // component.
  void StartCoroutine(Routine routine);
  size_t runningRoutines() const;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  void tickRoutines();
  // Brings the notices in line with isActiveAndEnabled(), once the component is awake.
  void notifyActivity();

  GameObject* owner_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool enabled_ = true;
  bool notifiedEnabled_ = false;  // OnEnable came last, not OnDisable
  std::vector<Routine> routines_;
};

}  // namespace engine

// GetComponent's body needs the object type.
#include "platform/core/game_object.h"  // IWYU pragma: keep
