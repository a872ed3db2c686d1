/*
 * Turns the player's entry and exit into opposite animator triggers. Both handlers check the tag,
 * so another collider leaving cannot close the door.
 */
#include "props/dooropentrig.h"

#include "mission/level_links.h"
#include "platform/anim/animator.h"
#include "props/prop_support.h"

namespace mg {

void dooropentrig::reflect(ClassBuilder<dooropentrig>& c) { c.field("dumdoor", &dooropentrig::dumdoor); }

void dooropentrig::onTriggerEnter(Collider& other) {
    if (props::taggedPlayer(other)) props::fireTrigger(dumdoor, "open");
}

void dooropentrig::onTriggerExit(Collider& other) {
    if (props::taggedPlayer(other)) props::fireTrigger(dumdoor, "close");
}

}  // namespace mg
