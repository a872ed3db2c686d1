/*
 * Turns a trigger entry into a win by tag alone, looking the game manager up from `gm` at each
 * matching entry.
 */
#include "vehicles/goalcompl.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/physics/collider.h"

namespace mg {

void goalcompl::reflect(ClassBuilder<goalcompl>& c) { c.field("gm", &goalcompl::gm); }

void goalcompl::onTriggerEnter(Collider& other) {
    const GameObject& o = other.gameObject();
    if (o.compareTag("PlayerVehicle") || o.compareTag("Player")) gameManagerOn(gm, "gm").onSuccess();
}

}  // namespace mg
