/*
 * Starts a timed brake as a routine at creation, so the wait does not block the caller.
 */
#include "vehicles/carstop.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "vehicles/car_drag.h"

namespace mg {

void carstop::reflect(ClassBuilder<carstop>& c) {
    c.field("car", &carstop::car).field("time", &carstop::time).field("cam", &carstop::cam).op("stop", &carstop::stop);
}

void carstop::onCreated() { startRoutine(stop()); }

Routine carstop::stop() {
    setCarDrag(car, 100, *this);
    setObjectActive(cam, true);
    co_await waitSeconds(static_cast<float>(time));
    setObjectActive(cam, false);
    // The earlier drag is not saved: the car ends with 0.05 whatever it had before.
    setCarDrag(car, 0.05f, *this);
}

}  // namespace mg
