#pragma once
// Component: the base of every behaviour attached to a scene object.
//
// Hook guarantees (the full frame order is in docs/engine-lifecycle.md):
//   onCreated   once, the first time the object is active in the hierarchy, inside the call that activates it
//               (for a loaded scene: every object is created before any component starts). Runs for a disabled
//               component too. Other components of the same activation later in pre-order are not created yet:
//               their fields hold their authored values.
//   onEnable    after onCreated and every time the component becomes active and enabled again.
//   onDisable   when it stops being active and enabled (object deactivated, component disabled, destroyed).
//   start       once, before the component's first update (or fixed / late update).
//   update, lateUpdate, fixedUpdate   per frame / after all updates / per physics step; only while active and
//               enabled. A class that does not override them costs nothing per frame.
//   trigger and collision hooks: from the physics step, while the object is active.
//   onDestroy   when the object (or the component) is destroyed at the end of the frame.
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

#include <cstddef>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class World;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    // A copy takes the fields and the enabled flag; identity and owner are fresh.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Components live in the engine's component storage (see component_storage.h).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    // The unsized form: clang declares the sized global one only with -fsized-deallocation.
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

    virtual void onCreated() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onDestroy() {}

    GameObject& gameObject() const { return *object_; }
    World& world() const;
    const ClassInfo& classInfo() const { return *class_; }
    const std::string& className() const { return class_->name; }
    HandleId handleId() const { return id_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isCreated() const { return created_; }
    bool isStarted() const { return started_; }
    bool isDestroyRequested() const { return destroyRequested_; }

    // Timed routines owned by this component.
    RoutineHandle startRoutine(Routine routine);
    // Starts the routine operation registered under `name` (logs when there is none).
    RoutineHandle startRoutine(std::string_view name);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRunning(RoutineHandle handle) const;

    // Delayed and repeating calls of a registered operation by name. They go on while the object is inactive and
    // end when it is destroyed.
    void invoke(std::string_view operation, float delay);
    void invokeRepeating(std::string_view operation, float firstDelay, float period);
    void cancelInvoke();
    void cancelInvoke(std::string_view operation);
    bool isInvoking() const;
    bool isInvoking(std::string_view operation) const;

    // Convenience look-ups on the own object.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    std::string describe() const;  // "path/of/object [ClassName]"

    // The log of this component's world; debugLog writes an info line to it.
    Log& log() const;
    void debugLog(std::string text) const;

private:
    friend class World;
    friend class GameObject;
    friend class Scheduler;

    GameObject* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    HandleId id_{};
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledState_ = false;  // onEnable delivered and not yet undone
    bool destroyRequested_ = false;
    std::uint32_t hooks_ = 0;
    std::vector<std::uint64_t> routines_;  // ids of routines this component started (may hold ended ones)
};

template <class T>
constexpr std::uint32_t overriddenHooks() {
    std::uint32_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) h |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) h |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) h |= HookFixedUpdate;
    return h;
}

namespace detail {
template <class A>
auto argumentAs(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        if (auto* i = std::get_if<int>(&v)) return *i != 0;
        return false;
    } else if constexpr (std::is_same_v<D, int>) {
        if (auto* i = std::get_if<int>(&v)) return *i;
        if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
        if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
        return 0;
    } else if constexpr (std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&v)) return static_cast<D>(*i);
        return static_cast<D>(0);
    } else if constexpr (std::is_same_v<D, float>) {
        if (auto* f = std::get_if<float>(&v)) return *f;
        if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
        return 0.0f;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        if (auto* s = std::get_if<std::string>(&v)) return D(*s);
        return D();
    } else if constexpr (std::is_same_v<D, ObjectRef>) {
        if (auto* o = std::get_if<ObjectRef>(&v)) return *o;
        return ObjectRef();
    } else if constexpr (std::is_same_v<D, GameObject*>) {
        if (auto* o = std::get_if<ObjectRef>(&v)) return o->get();
        return static_cast<GameObject*>(nullptr);
    } else if constexpr (std::is_same_v<D, GameObject>) {
        if (auto* o = std::get_if<ObjectRef>(&v)) return std::ref(**o);
        throw MissingReference("object argument");
    }
}
}  // namespace detail

// ---- GameObject templates that need the complete Component ----

template <class T>
T& GameObject::addComponent() {
    const ClassInfo& info = classInfoOf(typeid(T), typeid(T).name());
    return static_cast<T&>(attach(std::make_unique<T>(), info, overriddenHooks<T>()));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (!c->isDestroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->isDestroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (GameObject* c : children_)
        if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (GameObject* c : children_)
        for (T* t : c->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}



template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return object_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return object_->getComponentInParent<T>();
}

}  // namespace mg
