#pragma once
// Delivery of pointer events to the handler interfaces of components (see pointer_event.h).
#include "platform/core/world.h"
#include "platform/ui/ui_roles.h"

namespace mg {

template <class H>
H* asHandler(Component& c) {
    if (c.isDestroyRequested() || !c.isActiveAndEnabled()) return nullptr;
    return uiCast<H>(c);
}

template <class H>
bool hasHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (asHandler<H>(*c)) return true;
    return false;
}

// `start` or its nearest ancestor with an active and enabled handler of kind H.
template <class H>
GameObject* handlerInParents(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent())
        if (hasHandler<H>(*o)) return o;
    return nullptr;
}

// Calls `call(handler)` on every handler of kind H on `object`, each through World::guarded. A handler disabled
// by an earlier one in the same delivery is skipped. Returns whether any handler received it.
template <class H, class F>
bool sendTo(GameObject& object, const char* callback, F&& call) {
    bool received = false;
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        H* handler = asHandler<H>(c);
        if (!handler) continue;
        received = true;
        object.world().guarded(c, callback, [&] { call(*handler); });
    }
    return received;
}

// Sends to the nearest object from `start` up that has a handler of kind H; returns that object.
template <class H, class F>
GameObject* sendUpwards(GameObject* start, const char* callback, F&& call) {
    GameObject* target = handlerInParents<H>(start);
    if (target) sendTo<H>(*target, callback, call);
    return target;
}

}  // namespace mg
