#include "vehicles/goalcompl.h"

#include "mission/game_manager.h"
#include "platform/physics/collider.h"
#include "vehicles/scene_links.h"

namespace mg {

void goalcompl::reflect(ClassBuilder<goalcompl>& c) { c.field("gm", &goalcompl::gm); }

void goalcompl::onTriggerEnter(Collider& other) {
    const GameObject& o = other.gameObject();
    if (o.compareTag("PlayerVehicle") || o.compareTag("Player")) gameManagerAt(gm, "gm").onSuccess();
}

}  // namespace mg
