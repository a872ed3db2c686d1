#pragma once
// The spinners (rotate, rotation): turn about their own y axis by a number of degrees a second of game time.
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace mg {

inline void spinAboutOwnY(Component& spinner, float degreesPerSecond) {
    spinner.gameObject().rotate(Vec3(0, degreesPerSecond * spinner.world().deltaTime(), 0), true);
}

}  // namespace mg
