/*
 * Keeps one published component and one shared value per type for each world. Both maps live in
 * world systems that are added on first write, so worlds do not see each other's entries. Looking
 * up a published instance never adds a system.
 */
#include "platform/core/published_instance.h"

#include "platform/core/component.h"
#include "platform/core/world.h"

#include <unordered_map>

namespace mg {
namespace {

// References, so a holder that is destroyed reads as gone.
class PublishedInstances : public WorldSystem {
public:
    std::unordered_map<std::type_index, Ref<Component>> byType;
};

// Values shared within the world, each deleted with the world.
class SharedValues : public WorldSystem {
public:
    ~SharedValues() override {
        for (auto& [key, slot] : slots) slot.destroy(slot.value);
    }
    struct Slot {
        void* value;
        // The value is held as void*, so its matching deleter has to be stored beside it.
        void (*destroy)(void*);
    };
    std::unordered_map<std::type_index, Slot> slots;
};

}  // namespace

void publishInstance(Component& holder, std::type_index type) {
    World& world = holder.world();
    PublishedInstances* instances = world.system<PublishedInstances>();
    if (!instances) instances = &world.addSystem<PublishedInstances>();
    // Publishing again under the same type replaces the earlier holder.
    instances->byType[type] = &holder;
}

Component* publishedInstance(const World& world, std::type_index type) {
    const PublishedInstances* instances = world.system<PublishedInstances>();
    if (!instances) return nullptr;
    const auto it = instances->byType.find(type);
    return it == instances->byType.end() ? nullptr : it->second.get();
}

void* detail::sharedSlot(World& world, std::type_index key, void* (*make)(), void (*destroy)(void*)) {
    SharedValues* values = world.system<SharedValues>();
    if (!values) values = &world.addSystem<SharedValues>();
    auto it = values->slots.find(key);
    // make runs only when the key is absent; later calls return the stored value and ignore both
    // function pointers.
    if (it == values->slots.end()) it = values->slots.emplace(key, SharedValues::Slot{make(), destroy}).first;
    return it->second.value;
}

}  // namespace mg
