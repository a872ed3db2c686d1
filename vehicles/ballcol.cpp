/*
 * Filters trigger entries by tag and, on a match, runs the fall, the timer stop and the win in one
 * call.
 */
#include "vehicles/ballcol.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/physics/collider.h"
#include "vehicles/action_links.h"

namespace mg {

void ballcol::reflect(ClassBuilder<ballcol>& c) { c.field("ped", &ballcol::ped); }

void ballcol::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("banana")) return;
    setTriggerOn(ped, "bana");
    // Done before the win is reported, and skipped when there is no level manager.
    if (LevelManager* level = currentLevelManager(world())) level->UseTimer = false;
    runningGameManager(world()).onSuccess();
}

}  // namespace mg
