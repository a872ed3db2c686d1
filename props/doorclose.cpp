/*
 * Shows the action button while the player is in the zone; pressing it fires the door's animator
 * trigger and starts a routine that times the sound object.
 */
#include "props/doorclose.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "props/prop_support.h"

namespace mg {

void doorclose::reflect(ClassBuilder<doorclose>& c) {
    c.field("doorToOpen", &doorclose::doorToOpen)
        .field("hand", &doorclose::hand)
        .field("dooropensound", &doorclose::dooropensound)
        .op("actionbtndoor", &doorclose::actionbtndoor)
        .op("doorsound", &doorclose::doorsound);
}

void doorclose::onTriggerEnter(Collider& other) {
    if (props::taggedPlayer(other)) setObjectActive(hand, true);
}

void doorclose::onTriggerExit(Collider& other) {
    if (props::taggedPlayer(other)) setObjectActive(hand, false);
}

void doorclose::actionbtndoor() {
    props::fireTrigger(doorToOpen, "close");
    startRoutine(doorsound());
}

Routine doorclose::doorsound() {
    // The sound object's active state is shared by overlapping routines: after presses at 0 and 3
    // seconds the first switches it off at 5, and the second finds it off at 8.
    setObjectActive(dooropensound, true);
    co_await waitSeconds(5);
    setObjectActive(dooropensound, false);
}

}  // namespace mg
