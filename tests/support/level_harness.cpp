/*
 * Drives a world from a test: paths are resolved to objects, taps go through the UI system, and
 * time passes only by stepping frames. Every lookup goes through find, so a changed level root
 * affects the next call.
 */
#include "tests/support/level_harness.h"

#include "platform/ui/ui_system.h"

#include <stdexcept>

namespace mg::test_support {

GameObject* LevelHarness::find(const std::string& path) const {
    if (!levelRoot_.empty()) {
        for (GameObject* root : world_.roots())
            if (root->name() == levelRoot_ && !root->isDestroyRequested()) return root->findChild(path);
        return nullptr;
    }
    // Without a level root, "Level/Door/Handle" splits into root "Level" and child path
    // "Door/Handle".
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (GameObject* root : world_.roots()) {
        if (root->name() != rootName || root->isDestroyRequested()) continue;
        if (slash == std::string::npos) return root;
        // A miss moves on to the next root of the same name.
        if (GameObject* o = root->findChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

GameObject& LevelHarness::at(const std::string& path) const {
    GameObject* o = find(path);
    if (!o) throw std::runtime_error("no object " + path + " in scene " + world_.activeSceneName());
    return *o;
}

bool LevelHarness::shown(const std::string& path) const {
    const GameObject* o = find(path);
    return o && o->activeInHierarchy();
}

std::string LevelHarness::tapProblem(const std::string& path) const {
    UiSystem* ui = world_.system<UiSystem>();
    if (!ui) return "the world has no UI system";
    return ui->pressProblem(at(path));
}

// A missing object throws from at(); one that cannot be pressed gives false.
bool LevelHarness::tap(const std::string& path) const {
    GameObject& target = at(path);
    UiSystem* ui = world_.system<UiSystem>();
    if (!ui || !ui->pressProblem(target).empty()) return false;
    ui->press(target);
    step();
    return true;
}

bool LevelHarness::until(const std::function<bool()>& condition, float seconds) const {
    // For 0.5 seconds i runs from 0 to 30; the condition is checked before each step, so 0 seconds
    // still checks once.
    for (int i = 0; i <= static_cast<int>(seconds * 60); ++i) {
        if (condition()) return true;
        step();
    }
    return false;
}

}  // namespace mg::test_support
