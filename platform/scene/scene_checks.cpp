/*
 * Keeps named checks in one program-wide list, in the order first added; replacing one keeps its
 * place.
 */
#include "platform/scene/scene_checks.h"

#include "platform/core/registry.h"

namespace mg {

namespace {
std::vector<std::pair<std::string, SceneCheck>>& checks() {
    // Created on first use, so static initializers in other files can already add checks.
    static std::vector<std::pair<std::string, SceneCheck>> all;
    return all;
}
}  // namespace

void addSceneCheck(std::string name, SceneCheck check) {
    Registry::global().refuseIfFrozen("scene check \"" + name + "\"");
    for (auto& [n, c] : checks())
        if (n == name) {
            c = std::move(check);
            return;
        }
    checks().emplace_back(std::move(name), std::move(check));
}

// This is the live list, so adding a check while iterating it can invalidate the iterators.
const std::vector<std::pair<std::string, SceneCheck>>& sceneChecks() { return checks(); }

}  // namespace mg
