/*
 * Forwards each entry by a collider tagged "Player" to the animator on `dummy`; other colliders
 * leave only the debug line.
 */
#include "vehicles/cardooropen.h"

#include "mission/level_links.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace mg {

void cardooropen::reflect(ClassBuilder<cardooropen>& c) { c.field("dummy", &cardooropen::dummy); }

void cardooropen::onTriggerEnter(Collider& other) {
    debugLog("asdsd");
    if (other.gameObject().compareTag("Player")) setTriggerOn(dummy, "carin");
}

}  // namespace mg
