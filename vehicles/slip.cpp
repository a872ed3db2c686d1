/*
 * Swaps two linked objects on a tagged entry; the arriving collider is only tested, and the pair
 * in the fields is what changes.
 */
#include "vehicles/slip.h"

#include "platform/core/object_switches.h"
#include "platform/physics/collider.h"

namespace mg {

void slip::reflect(ClassBuilder<slip>& c) {
    c.field("sliperplayer", &slip::sliperplayer).field("walkingplayer", &slip::walkingplayer);
}

void slip::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("b")) return;
    setObjectActive(walkingplayer, false);
    setObjectActive(sliperplayer, true);
}

}  // namespace mg
