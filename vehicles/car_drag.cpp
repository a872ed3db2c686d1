/*
 * Looks up the body on `car` and overwrites its drag, so repeated calls do not add up; without a
 * body it changes nothing.
 */
#include "vehicles/car_drag.h"

#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

namespace mg {

void setCarDrag(const ObjectRef& car, float drag, const Component& owner) {
    const GameObject& o = *car;
    Rigidbody* body = o.getComponent<Rigidbody>();
    if (!body) {
        owner.log().error(owner.describe() + ": " + o.path() + " has no Rigidbody to brake");
        return;
    }
    body->drag = drag;
}

}  // namespace mg
