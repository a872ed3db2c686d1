/*
 * Brakes the referenced `car`, not the collider that came in; a repeat entry writes the same drag
 * again.
 */
#include "vehicles/cardrag.h"

#include "mission/level_links.h"
#include "platform/physics/collider.h"
#include "vehicles/car_drag.h"

namespace mg {

void cardrag::reflect(ClassBuilder<cardrag>& c) { c.field("car", &cardrag::car); }

void cardrag::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("PlayerVehicle")) setCarDrag(car, 10, *this);
}

}  // namespace mg
