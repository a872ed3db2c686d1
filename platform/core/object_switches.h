#pragma once
// Switching referenced scene objects and components on and off. A reference whose target is gone switches
// nothing: the mission classes act on what the level root still holds.
#include "platform/core/component.h"

namespace mg {

inline void setObjectActive(const ObjectRef& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

// Switches the scene object that carries `component`.
template <class C>
void setObjectActive(const Ref<C>& component, bool active) {
    if (C* c = component.get()) c->gameObject().setActive(active);
}

template <class C>
void setComponentEnabled(const Ref<C>& component, bool enabled) {
    if (C* c = component.get()) c->setEnabled(enabled);
}

}  // namespace mg
