#pragma once
// Braking a chased car: the drag of its physics body.
#include "platform/core/component.h"

namespace mg {

// Sets the linear drag of the physics body on `car`; a car without one is logged once per call.
void setCarDrag(const ObjectRef& car, float drag, const Component& owner);

}  // namespace mg
