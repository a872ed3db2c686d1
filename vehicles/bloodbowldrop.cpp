/*
 * Ties the drop button to an object owned elsewhere, asking for its state at the moment of each
 * trigger entry and keeping no copy of it.
 */
#include "vehicles/bloodbowldrop.h"

#include "platform/core/object_switches.h"

namespace mg {

void bloodbowldrop::reflect(ClassBuilder<bloodbowldrop>& c) {
    c.field("btn", &bloodbowldrop::btn).field("bloodbowlinhand", &bloodbowldrop::bloodbowlinhand);
}

bool bloodbowldrop::bowlInHand() const {
    const GameObject* bowl = bloodbowlinhand.get();
    return bowl && bowl->activeInHierarchy();
}

void bloodbowldrop::onTriggerEnter(Collider&) {
    if (bowlInHand()) setObjectActive(btn, true);
}

}  // namespace mg
