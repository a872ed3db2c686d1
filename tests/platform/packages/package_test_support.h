#pragma once
// Shared fixtures of the package tests: a world stepped at 60 frames per second with the package systems, and
// scenes built in code.
#include "platform/core/world.h"
#include "platform/packages/register_packages.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace mg::test {

constexpr float kFrame = 1.0f / 60.0f;

// Scenes built by functions, one root each.
class CodeScenes : public SceneProvider {
public:
    using Builder = std::function<void(World&, GameObject& root)>;
    void add(std::string name, Builder builder) { scenes_[std::move(name)] = std::move(builder); }
    bool exists(std::string_view name) const override { return scenes_.count(std::string(name)) > 0; }
    std::string build(World& world, std::string_view name) override {
        GameObject& root = world.createStagedRoot(std::string(name) + "Root");
        scenes_.at(std::string(name))(world, root);
        return {};
    }

private:
    std::map<std::string, Builder> scenes_;
};

inline void prepareWorld(World& world) {
    installPackageSystems(world);
}

}  // namespace mg::test
