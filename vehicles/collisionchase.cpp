/*
 * Counts criminal hits down from 100 and reports success from inside the trigger handler, with no
 * per-frame poll.
 */
#include "vehicles/collisionchase.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

#include <string>

namespace mg {

void collisionchase::reflect(ClassBuilder<collisionchase>& c) {
    c.field("health", &collisionchase::health).field("slid", &collisionchase::slid).field("levelupp", &collisionchase::levelupp);
}

void collisionchase::onCreated() {
    world().setTimeScale(1);
    health = 100;
}

void collisionchase::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("criminal")) return;
    health -= 20;
    if (Slider* bar = slid.get()) bar->setValue(static_cast<float>(health));
    debugLog(std::to_string(health));
    // The values run 80, 60, 40, 20, 0, so equality is met once; the next hit gives -20 and
    // returns here. The slider was updated above and already shows 0.
    if (health != 0) return;
    gameManagerOn(levelupp, "levelupp").onSuccess();
    debugLog("levelup");
}

}  // namespace mg
