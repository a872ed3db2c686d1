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

}  // namespace

void publishInstance(Component& holder, std::type_index type) {
    World& world = holder.world();
    PublishedInstances* instances = world.system<PublishedInstances>();
    if (!instances) instances = &world.addSystem<PublishedInstances>();
    instances->byType[type] = &holder;
}

Component* publishedInstance(const World& world, std::type_index type) {
    const PublishedInstances* instances = world.system<PublishedInstances>();
    if (!instances) return nullptr;
    const auto it = instances->byType.find(type);
    return it == instances->byType.end() ? nullptr : it->second.get();
}

}  // namespace mg
