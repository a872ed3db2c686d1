#pragma once
// World: the headless, deterministic engine. The runner and the window drive it with step(dt); everything else
// (scene objects, components, routines, physics, UI) advances inside step. The order inside one frame is
// documented in docs/engine-lifecycle.md and is the contract the game is written against.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/input_state.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace mg {

struct WorldConfig {
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 8;
    std::uint32_t seed = 1;
    int asyncObjectsPerFrame = 64;  // how fast an asynchronous load reports progress
};

// An engine service stepped by the world (physics, navigation, UI, animation...). Each hook runs at its place in
// the frame; the default does nothing.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void beginFrame() {}                 // after input is latched, before fixed steps
    virtual void fixedStep(float /*dt*/) {}      // after the fixedUpdate calls of one physics step
    virtual void afterUpdate() {}                // between frames: button presses, notifications
    virtual void afterLateUpdate() {}            // animation, agents, cameras
    virtual void endOfFrame() {}                 // after destroys and scene loads (the store commits here)
    virtual void onObjectDestroyed(GameObject& /*object*/) {}
    virtual void onComponentDestroyed(Component& /*component*/) {}
    virtual void onSceneChanged() {}
};

// Builds a scene's objects by name. The content loader provides one; tests can register scenes in code.
class SceneProvider {
public:
    virtual ~SceneProvider() = default;
    virtual bool exists(std::string_view name) const = 0;
    // Builds the scene's root objects into `world` (they are staged: no hooks run until the world activates them).
    // Returns an error text, or "" on success; on error nothing it built is kept.
    virtual std::string build(World& world, std::string_view name) = 0;
    virtual std::size_t objectCountHint(std::string_view /*name*/) const { return 1; }
};

struct AsyncLoad {
    std::string scene;
    float progress = 0;  // rises to 0.9 while loading; 1 once the scene is active
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
    std::size_t framesLoaded = 0;
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- frame ----
    void step(float dt);
    void stepFrames(int frames, float dt) {
        for (int i = 0; i < frames; ++i) step(dt);
    }
    const TimeState& time() const { return time_; }
    float deltaTime() const { return time_.deltaTime; }
    float timeScale() const { return time_.timeScale; }
    void setTimeScale(float scale);  // negative or not finite: rejected with a log line
    void setTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
    void setFixedDeltaTime(float dt);
    std::int64_t frameCount() const { return time_.frameCount; }

    // ---- objects ----
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Copies `original` with its subtree, components and field values; references into the subtree point into
    // the copy. The copy is activated (if its own flag says so) inside this call. Without a parent it keeps the
    // original's world pose; under a parent it keeps the original's local pose.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    // Destroyed at the end of the frame (or after `delay` seconds of game time).
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component);
    void dontDestroyOnLoad(GameObject& object);

    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    // The handles of this world's objects and components (how many are alive: a leak check).
    const HandleTable& handles() const { return *handles_; }
    // Active objects only, in hierarchy order (roots in order, each tree pre-order).
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* find(std::string_view nameOrPath) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // The same walk without building a list (for per-frame checks): `pred` is called with each T in hierarchy
    // order until it returns true; the result says whether it did.
    template <class T, class P>
    bool anyObjectOfType(P&& pred, bool includeInactive = false) const;
    // Visits every object in hierarchy order; return false from `visit` to skip an object's subtree.
    void visit(const std::function<bool(GameObject&)>& visit) const;

    // ---- staging (the scene loader builds trees without running hooks, then activates them) ----
    GameObject& createStagedRoot(std::string name);
    void activateStaged(GameObject& root);
    void discardStaged(GameObject& root);

    // ---- scenes ----
    void setSceneProvider(std::shared_ptr<SceneProvider> provider) { sceneProvider_ = std::move(provider); }
    SceneProvider* sceneProvider() const { return sceneProvider_.get(); }
    // Applied at the end of the frame. When several loads are requested in one frame the last one wins; the
    // earlier ones are dropped with a log line. An unknown scene is refused at once and the current one stays.
    bool loadScene(std::string_view name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }
    std::uint64_t sceneSerial() const { return sceneSerial_; }
    // Loads a scene now, outside of a frame (start-up and tests).
    bool loadSceneNow(std::string_view name);

    // ---- routines, calls, messages ----
    Scheduler& scheduler() { return *scheduler_; }
    // Runs `callback` between frames on the main thread (SDK notifications).
    void post(std::function<void()> callback);

    // ---- services ----
    // This world's log: every line written while it runs, its echo settings and its sinks. A new world starts
    // with an empty one.
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    InputState& input() { return input_; }
    const InputState& input() const { return input_; }
    Random& random() { return random_; }
    template <class T, class... A>
    T& addSystem(A&&... args);
    template <class T>
    T* system() const;

    // Runs one callback of a component, catching a missing reference or any other exception: one log line names
    // the object, the component and the callback, and the frame goes on.
    template <class F>
    void guarded(Component& c, const char* callback, F&& f);
    template <class F>
    void guarded(const char* what, F&& f);

    // ---- used by GameObject and Component ----
    void onActivated(GameObject& object);
    void onDeactivated(GameObject& object);
    void componentEnabledChanged(Component& c);
    void componentAttached(Component& c);
    std::size_t errorCount() const { return errors_; }

private:
    void runPendingStarts();
    void runFixedSteps();
    void runList(std::vector<Component*>& list, std::uint32_t hook);
    template <void (Component::*Hook)()>
    void runHookList(std::vector<Component*>& list);
    void processDestroys();
    void processSceneLoads();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);
    bool switchScene(const std::string& name);
    void createTree(GameObject& object);
    void deliverEnable(Component& c);
    void deliverDisable(Component& c);
    void compactLists();
    void reportError(const std::string& where, const char* kind, const std::string& what);
    std::string uniqueName(const GameObject& o) const;
    GameObject& cloneForInstantiate(const GameObject& original);
    GameObject& cloneTree(const GameObject& original, GameObject* parent, std::vector<std::pair<HandleId, HandleId>>& map,
                          std::vector<std::pair<Component*, const Component*>>& copies);

    friend class GameObject;
    friend class Component;

    // First, so it outlives everything that may still write a line while the world is torn down.
    Log log_;
    HandleTable* handles_ = &HandleTable::lease();
    WorldConfig config_;
    TimeState time_;
    double fixedAccumulator_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> updateList_, lateList_, fixedList_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    // Storage lent to the destroy passes, so that a destroy in a running level allocates nothing.
    std::vector<Ref<GameObject>> spareObjectQueue_;
    std::vector<Ref<Component>> spareComponentQueue_;
    std::vector<GameObject*> spareSubtree_;
    std::unique_ptr<Scheduler> scheduler_;
    InputState input_;
    Random random_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemByType_;
    std::vector<std::function<void()>> posted_;
    std::shared_ptr<SceneProvider> sceneProvider_;
    std::string activeScene_;
    std::uint64_t sceneSerial_ = 1;
    std::optional<std::string> pendingLoad_;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    bool listsDirty_ = false;
    bool tearingDown_ = false;
    std::size_t errors_ = 0;
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    visit([&](GameObject& o) {
        if (found) return false;
        if (!includeInactive && !o.activeInHierarchy()) return false;
        if (T* t = o.getComponent<T>()) found = t;
        return !found;
    });
    return found;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    anyObjectOfType<T>(
        [&out](T& t) {
            out.push_back(&t);
            return false;
        },
        includeInactive);
    return out;
}

template <class T, class P>
bool World::anyObjectOfType(P&& pred, bool includeInactive) const {
    // One captured pointer keeps the visitor inside std::function's own storage: no allocation per call.
    struct Walk {
        P& pred;
        bool includeInactive;
        bool found = false;
    } walk{pred, includeInactive};
    visit([w = &walk](GameObject& o) {
        if (w->found || (!w->includeInactive && !o.activeInHierarchy())) return false;
        for (const auto& c : o.components())
            if (!c->isDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get()); t && w->pred(*t)) {
                    w->found = true;
                    return false;
                }
        return true;
    });
    return walk.found;
}

template <class T, class... A>
T& World::addSystem(A&&... args) {
    auto sys = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *sys;
    systems_.push_back(std::move(sys));
    systemByType_[typeid(T)] = &ref;
    return ref;
}

template <class T>
T* World::system() const {
    auto it = systemByType_.find(typeid(T));
    return it == systemByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class F>
void World::guarded(Component& c, const char* callback, F&& f) {
    try {
        f();
    } catch (const MissingReference& e) {
        reportError(c.describe() + " " + callback, "missing reference", e.what());
    } catch (const std::exception& e) {
        reportError(c.describe() + " " + callback, "exception", e.what());
    }
}

template <class F>
void World::guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const MissingReference& e) {
        reportError(what, "missing reference", e.what());
    } catch (const std::exception& e) {
        reportError(what, "exception", e.what());
    }
}

}  // namespace mg
