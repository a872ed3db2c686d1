#pragma once
// "The" component of a class in its world, for the few classes whose peers reach them by their class alone (the
// night level's inventory, the bath's tap button). The holder publishes itself; a lookup answers for that world
// only and reads null when nothing was published there or the holder is gone, so two worlds of one process never
// see each other's holders.
#include <typeindex>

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
