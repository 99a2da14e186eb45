/*
 * Keeps the scene tree: a parent owns its children through unique_ptr, and each child points back
 * with a raw parent_. Moving a node changes both sides, and the World is told of a change of
 * activity only once flags and links are in place. An object counts as active only while it and
 * all its ancestors are active and not destroyed.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), rect_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_ || o->destroyed_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  // Under an inactive parent the flag is stored, but nothing has become active yet, so the World
  // is not told.
  if (active && activeInHierarchy()) world_.activated(*this);
  if (!active) world_.deactivated(*this);
}

GameObject& GameObject::createChild(std::string name) {
  children_.push_back(std::make_unique<GameObject>(world_, std::move(name)));
  GameObject& child = *children_.back();
  child.parent_ = this;
  return child;
}

// Needs a parent that lists this object. Ownership is moved out before the slot is erased, since
// erasing a slot that still owned the object would destroy it.
std::unique_ptr<GameObject> GameObject::detach() {
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<GameObject>& c) { return c.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::setParent(GameObject& newParent) {
  if (parent_ == &newParent) return;
  // Under itself or one of its own children the tree would become a loop.
  for (const GameObject* o = &newParent; o; o = o->parent_)
    if (o == this) return;
  auto self = detach();
  newParent.children_.push_back(std::move(self));
  parent_ = &newParent;
  // The new ancestors may differ in activity from the old ones, so the World is told although
  // active_ itself has not changed.
  if (activeInHierarchy()) {
    world_.activated(*this);
  } else {
    world_.deactivated(*this);
  }
}

void GameObject::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto at = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<GameObject>& c) { return c.get() == this; });
  if (at == siblings.end() || at + 1 == siblings.end()) return;
  std::unique_ptr<GameObject> self = std::move(*at);
  siblings.erase(at);
  siblings.push_back(std::move(self));
}

// For "panel/button", a first "panel" without a "button" does not end the search: the next sibling
// of that name is tried. Inactive objects match too.
GameObject* GameObject::find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& c : children_) {
    if (c->destroyed_ || c->name_ != head) continue;
    if (slash == std::string_view::npos) return c.get();
    if (auto* found = c->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* GameObject::findActiveByName(std::string_view name) {
  // An inactive object hides its whole subtree; the ancestors of the starting object are not
  // checked.
  if (!active_ || destroyed_) return nullptr;
  if (name_ == name) return this;
  for (auto& c : children_)
    if (auto* found = c->findActiveByName(name)) return found;
  return nullptr;
}

void GameObject::attachComponent(std::unique_ptr<Component> c) {
  // Set before the World hears of the component, since rectTransform() and isActiveAndEnabled() go
  // through the owner.
  c->owner_ = this;
  components_.push_back(std::move(c));
  world_.componentAttached(*components_.back());
}

}  // namespace engine
