#pragma once
// The templates of the active scene: objects authored under "templates" in the scene file. They live under one
// inactive root that the world never activates, so they never run a hook; game code copies them with
// World::instantiate. A component field can also reference a template by its id.
#include "platform/core/world.h"

#include <string>
#include <string_view>
#include <vector>

namespace mg {

class SceneTemplates : public WorldSystem {
public:
    struct Entry {
        std::string id;    // "" when the template has no id
        std::string name;
        ObjectRef object;
    };

    // The world's templates (added to the world on first use).
    static SceneTemplates& of(World& world);

    // A template by id, else by name (the first with that name); null when there is none.
    GameObject* find(std::string_view idOrName) const;
    const std::vector<Entry>& entries() const { return entries_; }
    GameObject* root() const { return root_.get(); }

    // Called by the scene builder once a scene built without problems.
    void replace(ObjectRef root, std::vector<Entry> entries);

private:
    ObjectRef root_;
    std::vector<Entry> entries_;
};

}  // namespace mg
