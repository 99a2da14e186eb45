/*
 * Runs the object tree frame by frame, holding destruction and screen changes back until the end
 * of update(). Destroy() only marks an object and LoadScene() only notes a name; flushDestroyed()
 * and then switchScene() do the work, so no object is freed here while the component loops run.
 * While a BuildScope is open, new components wait in pendingAwake_ until the outermost scope
 * closes. Only post() takes a lock; the other methods share the tree and queues without one and
 * belong on the main thread.
 */
#include "platform/core/world.h"

#include "platform/core/log.h"
#include "platform/core/services.h"

namespace engine {

World::World(Vector2 canvasSize)
    : sceneRoot_(std::make_unique<GameObject>(*this, "Scene")),
      persistentRoot_(std::make_unique<GameObject>(*this, "DontDestroyOnLoad")) {
  for (auto* root : {sceneRoot_.get(), persistentRoot_.get()}) root->rect().pivot = {0, 0};
  setCanvasSize(canvasSize);
  services().world = this;
}

World::~World() {
  // Tear down in the usual order: the screen, then the survivors, each told first.
  for (auto* root : {sceneRoot_.get(), persistentRoot_.get()})
    for (auto& child : root->children_) Destroy(*child);
  flushDestroyed();
  // A world created later may have taken the slot, so only this world's own pointer is cleared.
  if (services().world == this) services().world = nullptr;
}

void World::setCanvasSize(Vector2 size) {
  sceneRoot_->rect().sizeDelta = size;
  persistentRoot_->rect().sizeDelta = size;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  return (parent ? *parent : *sceneRoot_).createChild(std::move(name));
}

void World::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  anyDestroyed_ = true;
}

// Climbs to the object directly under a root and moves that one, so the whole branch around
// `object` survives. A branch already under the persistent root stays put.
void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* top = &object;
  while (top->parent_ && top->parent_ != sceneRoot_.get() && top->parent_ != persistentRoot_.get())
    top = top->parent_;
  if (top->parent_ == sceneRoot_.get()) top->setParent(*persistentRoot_);
}

void World::registerScene(std::string name, SceneLayout layout) {
  scenes_[std::move(name)] = std::move(layout);
}

void World::LoadScene(std::string name) {
  if (!hasScene(name)) {
    Log::error("Scene '" + name + "' couldn't be loaded because it is not in the build");
    return;
  }
  // A second call in the same frame overwrites the name, so the last request wins.
  pending_ = true;
  pendingName_ = std::move(name);
}

void World::loadFirstScene(SceneLayout layout) {
  BuildScope scope(*this);
  layout(*this);
}

World::BuildScope::BuildScope(World& world) : world_(world) {
  ++world_.buildDepth_;
}

World::BuildScope::~BuildScope() {
  // Scopes nest: an inner one only lowers the count, so a prefab built inside a layout awakes
  // together with the layout.
  if (--world_.buildDepth_ == 0) world_.flushAwake();
}

void World::componentAttached(Component& c) {
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(&c);
  } else if (c.owner_->activeInHierarchy()) {
    awake(c);
  }
}

void World::awake(Component& c) {
  if (!c.awoken_) {
    // Set before the hook runs, so that a nested flush started from inside Awake() cannot call it
    // a second time.
    c.awoken_ = true;
    c.Awake();
  }
  c.notifyActivity();
}

void World::flushAwake() {
  // Awake may build more objects; those join the queue and are handled in this loop too.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i];
    if (c->owner_->activeInHierarchy()) awake(*c);
  }
  pendingAwake_.clear();
}

void World::activated(GameObject& object) {
  if (buildDepth_ > 0) return;  // the scope's flush takes care of it
  std::vector<Component*> all;
  collect(object, true, all);
  for (auto* c : all) awake(*c);
}

void World::deactivated(GameObject& object) {
  std::vector<Component*> all;
  // Inactive objects are included, since a walk over active ones would stop at an object that has
  // just been switched off.
  collect(object, false, all);
  for (auto* c : all) c->notifyActivity();
}

void World::collect(GameObject& object, bool activeOnly, std::vector<Component*>& out) {
  if (object.destroyed_ || (activeOnly && !object.active_)) return;
  for (auto& c : object.components_) out.push_back(c.get());
  for (size_t i = 0; i < object.children_.size(); ++i)
    collect(*object.children_[i], activeOnly, out);
}

void World::forEachActive(const std::function<void(GameObject&)>& visit) {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (o.destroyed_ || !o.active_) return;
    visit(o);
    for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  for (auto& c : sceneRoot_->children_) walk(*c);
  for (auto& c : persistentRoot_->children_) walk(*c);
}

GameObject* World::findActive(std::string_view name) {
  if (auto* o = sceneRoot_->findActiveByName(name)) return o;
  return persistentRoot_->findActiveByName(name);
}

void World::update() {
  // One list, kept between frames so a frame allocates nothing: the active components for
  // Start and Update, then every component (those built meanwhile too) for the routines.
  std::vector<Component*>& components = frameComponents_;
  freshScreen_ = false;
  components.clear();
  collect(*sceneRoot_, true, components);
  collect(*persistentRoot_, true, components);
  // Every Start here comes before the first Update below. Components created meanwhile are not in
  // the list and get their Start next frame at the earliest.
  for (auto* c : components) {
    if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  for (auto* c : components)
    if (c->started_ && c->isActiveAndEnabled()) c->Update();

  components.clear();
  collect(*sceneRoot_, false, components);
  collect(*persistentRoot_, false, components);
  for (auto* c : components) c->tickRoutines();
  components.clear();
  // Only the routines there were before the pass: a routine may start others.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) routines_[i].tick();
  std::erase_if(routines_, [](const Routine& r) { return r.done(); });

  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(postMutex_);
    // Taking the whole list under the lock and running it afterwards lets a task call post()
    // itself without deadlock; what it posts runs in the next update.
    tasks.swap(posted_);
  }
  for (auto& task : tasks) task();

  flushDestroyed();
  if (pending_) switchScene();
}

void World::StartCoroutine(Routine routine) {
  // The routine starts at once, inside this call, and is stored only if it has not finished by
  // then.
  routine.begin();
  if (!routine.done()) routines_.push_back(std::move(routine));
}

void World::post(std::function<void()> task) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(task));
}

// Marks and tears down children before the object's own components. OnDisable goes only to
// components last told they were enabled, and OnDestroy only to those that had their Awake.
void World::destroyMarked(GameObject& object) {
  for (auto& child : object.children_) {
    child->destroyed_ = true;
    destroyMarked(*child);
  }
  for (auto& c : object.components_) {
    if (c->notifiedEnabled_) {
      c->notifiedEnabled_ = false;
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
  }
}

void World::flushDestroyed() {
  while (anyDestroyed_) {
    anyDestroyed_ = false;
    // OnDestroy may destroy more objects; the loop picks those up.
    std::function<void(GameObject&)> sweep = [&](GameObject& parent) {
      for (size_t i = 0; i < parent.children_.size();) {
        GameObject& child = *parent.children_[i];
        if (child.destroyed_) {
          destroyMarked(child);
          // The queue holds raw pointers, so entries of the dying branch must leave before erase()
          // frees them, or flushAwake() would follow dangling ones.
          std::erase_if(pendingAwake_, [](Component* c) { return c->owner_->destroyed_; });
          objectDestroyed.invoke(child);
          // The next child slides into slot i, so i advances only when nothing was erased.
          parent.children_.erase(parent.children_.begin() + static_cast<long>(i));
        } else {
          sweep(child);
          ++i;
        }
      }
    };
    sweep(*sceneRoot_);
    sweep(*persistentRoot_);
  }
}

void World::switchScene() {
  // Cleared before anything is built, so a LoadScene() call from the new screen stays pending for
  // the next frame.
  pending_ = false;
  for (auto& child : sceneRoot_->children_) Destroy(*child);
  flushDestroyed();
  // A copy, because such a call overwrites pendingName_ while `name` is still needed.
  std::string name = pendingName_;
  {
    // Closing this scope awakes the new components before sceneLoaded is raised. During their
    // Awake, activeScene() still gives the previous screen's name.
    BuildScope scope(*this);
    scenes_.at(name)(*this);
  }
  activeScene_ = name;
  freshScreen_ = true;
  sceneLoaded.invoke(activeScene_);
}

}  // namespace engine
