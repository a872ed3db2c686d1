/*
 * Writes the chosen character number to the settings first and only then requests the level-select
 * scene; the number is stored without a range check.
 */
#include "frontend/assignchar.h"

#include "mission/progress.h"
#include "platform/anim/animator.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/store/current_settings.h"

namespace mg {

void assignchar::reflect(ClassBuilder<assignchar>& c) { c.op("SetCharacter", &assignchar::SetCharacter); }

void assignchar::SetCharacter(int key) {
    settings::setInt(world(), store_keys::Character, key);
    world().loadScene(scene_names::LevelSelect);
}

}  // namespace mg
