/*
 * Keeps the active scene's templates in a world system, created on first request and refilled as a
 * whole by each replace.
 */
#include "platform/scene/scene_templates.h"

namespace mg {

SceneTemplates& SceneTemplates::of(World& world) {
    if (SceneTemplates* existing = world.system<SceneTemplates>()) return *existing;
    return world.addSystem<SceneTemplates>();
}

GameObject* SceneTemplates::find(std::string_view idOrName) const {
    // Ids are searched through all entries first, so an id wins over an earlier template's equal
    // name.
    for (const auto& e : entries_)
        if (!e.id.empty() && e.id == idOrName) return e.object.get();
    for (const auto& e : entries_)
        if (e.name == idOrName) return e.object.get();
    return nullptr;
}

void SceneTemplates::replace(ObjectRef root, std::vector<Entry> entries) {
    root_ = root;
    entries_ = std::move(entries);
}

}  // namespace mg
