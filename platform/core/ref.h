#pragma once
// Ref<T>: a handle to a scene object (Ref<GameObject>) or to a component (Ref<SomeComponent>). It is what game
// code keeps in fields. A missing target reads as null through get() and bool; dereferencing one throws
// MissingReference, which the engine catches per callback.
#include "platform/core/handle.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace mg {

class GameObject;
class Component;

std::string describeMissing(const std::type_info& type);
HandleId handleOf(const Component* c);
HandleId handleOf(const GameObject* o);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    T* get() const {
        void* p = HandleTable::lookup(id_);
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(p));
        else
            return static_cast<T*>(p);
    }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    // True when the field was set to something at all (even if that target is gone now).
    bool assigned() const { return id_.serial != 0; }

    void reset(T* target = nullptr);
    HandleId id() const { return id_; }
    // For the loader: build a ref from a raw handle id known to hold a T.
    static Ref fromId(HandleId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T& checked() const {
        T* p = get();
        if (!p) throw MissingReference(describeMissing(typeid(T)));
        return *p;
    }
    HandleId id_{};
};

template <class T>
void Ref<T>::reset(T* target) {
    if (!target) {
        id_ = {};
        return;
    }
    if constexpr (std::is_base_of_v<Component, T>)
        id_ = handleOf(static_cast<const Component*>(target));
    else
        id_ = handleOf(static_cast<const GameObject*>(target));
}

using ObjectRef = Ref<GameObject>;

}  // namespace mg
