#pragma once
// "The" component of a class in its world, for the few classes whose peers reach them by their class alone (the
// night level's inventory, the bath's tap button), and the values a class shares between its components (the item
// being dragged). The holder publishes itself; a lookup answers for that world only and reads null when nothing was
// published there or the holder is gone, so two worlds of one process never see each other's holders or values.
#include <typeindex>
#include <utility>

namespace mg {

class Component;
class World;

void publishInstance(Component& holder, std::type_index type);
Component* publishedInstance(const World& world, std::type_index type);

// From now on `holder` is the world's T (the last one published wins).
template <class T>
void publishInstance(T& holder) {
    publishInstance(static_cast<Component&>(holder), typeid(T));
}

// The world's published T, or null.
template <class T>
T* publishedInstance(const World& world) {
    return static_cast<T*>(publishedInstance(world, typeid(T)));
}

}  // namespace mg

namespace mg {

// A value every component of a class shares within one world (what would otherwise be a static member shared by
// every world of the process): made with its default the first time a world is asked for it, gone with the world.
// One value of each type per `Owner`; `V` must be default-constructible.
template <class Owner, class V>
V& sharedInWorld(World& world);

namespace detail {
void* sharedSlot(World& world, std::type_index key, void* (*make)(), void (*destroy)(void*));
}  // namespace detail

template <class Owner, class V>
V& sharedInWorld(World& world) {
    return *static_cast<V*>(detail::sharedSlot(
        world, typeid(std::pair<Owner*, V*>), [] { return static_cast<void*>(new V()); },
        [](void* p) { delete static_cast<V*>(p); }));
}

}  // namespace mg
