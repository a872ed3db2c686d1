/*
 * Turns a level number into an entry of lvls and activates that root. A number outside the list,
 * or an entry that yields no object, goes to noLevelRoot(), which ends in a scene load instead.
 */
#include "mission/lvl.h"

#include "mission/progress.h"
#include "platform/core/world.h"
#include "platform/store/current_settings.h"

#include <algorithm>

namespace mg {

void lvl::reflect(ClassBuilder<lvl>& c) {
    c.field("lvls", &lvl::lvls).field("UseMyKey", &lvl::UseMyKey).field("key", &lvl::key);
}

void lvl::onCreated() {
    const bool fromStore = !UseMyKey;
    const int number = UseMyKey ? key : settings::getInt(world(), store_keys::SelectedLevel);
    // With 5 roots, level 5 picks entry 4, while 0 and 6 give null.
    GameObject* root = number >= 1 && static_cast<std::size_t>(number) <= lvls.size()
                           ? lvls[static_cast<std::size_t>(number - 1)].get()
                           : nullptr;
    if (!root) {
        noLevelRoot(number, fromStore);
        return;
    }
    if (fromStore) debugLog(root->name());
    root->setActive(true);
}

void lvl::noLevelRoot(int number, bool fromStore) {
    const int count = static_cast<int>(lvls.size());
    log().error("level loader: no level root for level " + std::to_string(number) + " (the scene has " +
                std::to_string(count) + "); back to the level select");
    // With 10 roots a stored 12 becomes 10 and a stored 0 becomes 1. The count test keeps clamp's
    // upper bound from falling below its lower one.
    if (fromStore && count > 0) settings::setInt(world(), store_keys::SelectedLevel, std::clamp(number, 1, count));
    world().loadScene(scene_names::LevelSelect);
}

}  // namespace mg
