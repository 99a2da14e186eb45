#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace engine {

// The scene tree of one app run: the current screen under sceneRoot(), objects that survive
// screen loads under persistentRoot() (drawn on top). Screens are loaded by name from a registry
// of layout functions; a load replaces the current screen at the end of the frame. While it
// exists it is the running app's services().world.
class World {
 public:
  using SceneLayout = std::function<void(World&)>;

  explicit World(Vector2 canvasSize);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject& sceneRoot() { return *sceneRoot_; }
  GameObject& persistentRoot() { return *persistentRoot_; }
  void setCanvasSize(Vector2 size);
  Vector2 canvasSize() const { return sceneRoot_->rect().sizeDelta; }

  // A new object under `parent`, or at the top of the current screen.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  void Destroy(GameObject& object);
  void DontDestroyOnLoad(GameObject& object);

  void registerScene(std::string name, SceneLayout layout);
  bool hasScene(const std::string& name) const { return scenes_.count(name) > 0; }
  void LoadScene(std::string name);
  // The screen the platform opens at launch; it has no name.
  void loadFirstScene(SceneLayout layout);
  const std::string& activeScene() const { return activeScene_; }
  // False from the end of the frame that built a new screen until the next frame starts its
  // components: a picture of it before then would not show what they set when they start.
  bool screenStarted() const { return !freshScreen_; }
  const std::string* pendingScene() const { return pending_ ? &pendingName_ : nullptr; }
  Event<const std::string&> sceneLoaded;
  // Raised for each destroyed object, after its OnDestroy hooks and just before it (with all it
  // holds) is freed, so whoever keeps pointers into the tree can drop them.
  Event<GameObject&> objectDestroyed;

  // Layouts and prefabs build inside a scope: the new components awake when it closes, once
  // their fields are wired.
  class BuildScope {
   public:
    explicit BuildScope(World& world);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // One frame: Start, Update, routines, main-thread posts, destroyed objects, screen switch.
  void update();

  // Safe from any thread; runs on the main thread during the next update.
  void post(std::function<void()> task);

  // A routine of the run itself rather than of a component (the simulated ad libraries'
  // callbacks). It lives as long as the world and is resumed once a frame, after the components'
  // routines; one started while that pass runs waits for the next frame.
  void StartCoroutine(Routine routine);

  // Depth first over the active objects: the screen first, then the survivors.
  void forEachActive(const std::function<void(GameObject&)>& visit);
  GameObject* findActive(std::string_view name);
  template <class T>
  T* FindObjectOfType();

 private:
  friend class GameObject;
  void componentAttached(Component& c);
  void awake(Component& c);
  void activated(GameObject& object);
  void deactivated(GameObject& object);
  void flushAwake();
  void flushDestroyed();
  void destroyMarked(GameObject& object);
  void switchScene();
  void collect(GameObject& object, bool activeOnly, std::vector<Component*>& out);

  std::unique_ptr<GameObject> sceneRoot_;
  std::unique_ptr<GameObject> persistentRoot_;
  std::map<std::string, SceneLayout> scenes_;
  std::string activeScene_;
  bool pending_ = false;
  bool freshScreen_ = false;
  std::string pendingName_;
  int buildDepth_ = 0;
  std::vector<Component*> pendingAwake_;
  std::vector<Component*> frameComponents_;
  std::vector<Routine> routines_;
  bool anyDestroyed_ = false;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
};

template <class T>
T* World::FindObjectOfType() {
  T* found = nullptr;
  forEachActive([&](GameObject& o) {
    if (!found) found = o.GetComponent<T>();
  });
  return found;
}

}  // namespace engine
