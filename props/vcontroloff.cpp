/*
 * Switches cont off again on every update, undoing whatever turned it on in between.
 */
#include "props/vcontroloff.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "props/prop_support.h"

namespace mg {

void vcontroloff::reflect(ClassBuilder<vcontroloff>& c) { c.field("cont", &vcontroloff::cont); }

void vcontroloff::update() { setObjectActive(cont, false); }

// Hides the panel on entry itself, without waiting for the next update.
void vcontroloff::onTriggerEnter(Collider& other) {
    if (props::tagged(other, "PlayerVehicle")) setObjectActive(cont, false);
}

}  // namespace mg
