/*
 * Tests each arrival against three tags and switches off the linked boy, the linked girl or its
 * own object; the arriving object itself is only tested.
 */
#include "vehicles/setoff.h"

#include "platform/core/object_switches.h"
#include "platform/physics/collider.h"

namespace mg {

void setoff::reflect(ClassBuilder<setoff>& c) { c.field("boy", &setoff::boy).field("girl", &setoff::girl); }

void setoff::onTriggerEnter(Collider& other) {
    const GameObject& arriving = other.gameObject();
    if (arriving.compareTag("b")) setObjectActive(boy, false);
    if (arriving.compareTag("g")) setObjectActive(girl, false);
    if (arriving.compareTag("boxx")) gameObject().setActive(false);
}

}  // namespace mg
