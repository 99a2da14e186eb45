#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/rect_transform.h"

namespace engine {

class World;

// A named node of the scene tree with an active flag, a rectangle, children and components.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  World& world() const { return world_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }

  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // A new child at the end of the child list (drawn on top of earlier ones).
  GameObject& createChild(std::string name);
  // Moves this object under another parent (keeps its rectangle values).
  void setParent(GameObject& newParent);
  // Moves this object to the end of its parent's children: drawn over its siblings.
  void SetAsLastSibling();
  // A descendant by name path ("panel/button"), or nullptr.
  GameObject* find(std::string_view path) const;
  // The first active descendant (depth first, this object included) with that name.
  GameObject* findActiveByName(std::string_view name);

  template <class T, class... A>
  T& AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  void attachComponent(std::unique_ptr<Component> c);
  std::unique_ptr<GameObject> detach();
  void notifyActivated();

  World& world_;
  std::string name_;
  bool active_ = true;
  bool destroyed_ = false;
  RectTransform rect_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *c;
  attachComponent(std::move(c));
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children_)
    if (auto* t = child->GetComponentInChildren<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
