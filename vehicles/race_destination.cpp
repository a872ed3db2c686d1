/*
 * Finds the level manager once on creation and keeps it in `LM`, which the trigger handler uses
 * without another search, so creation must come first.
 */
#include "vehicles/race_destination.h"

#include "mission/level_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace mg {

void RaceDestination::reflect(ClassBuilder<RaceDestination>&) {}

void RaceDestination::onCreated() { LM = LevelManager::findByTag(world(), "LevelManager"); }

void RaceDestination::onTriggerEnter(Collider& other) {
    debugLog(other.gameObject().name());
    if (other.gameObject().compareTag("Rival")) LM->Failed();
}

}  // namespace mg
