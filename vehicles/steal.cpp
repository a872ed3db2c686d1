/*
 * Joins two independent parts: the trigger pair shows and hides the panel, while `fireoff` starts
 * a timed routine that takes no notice of who is in the zone.
 */
#include "vehicles/steal.h"

#include "platform/core/object_switches.h"

namespace mg {

void steal::reflect(ClassBuilder<steal>& c) {
    c.field("firecanvas", &steal::firecanvas)
        .field("fireobj", &steal::fireobj)
        .field("fire", &steal::fire)
        .field("water", &steal::water)
        .op("fireoff", &steal::fireoff)
        .op("watering", &steal::watering);
}

void steal::onTriggerEnter(Collider&) { setObjectActive(firecanvas, true); }

void steal::onTriggerExit(Collider&) { setObjectActive(firecanvas, false); }

void steal::fireoff() {
    setObjectActive(water, true);
    startRoutine(watering());
}

Routine steal::watering() {
    co_await waitSeconds(3);
    setObjectActive(fire, false);
    setObjectActive(water, false);
    // Counted from the flames going out, so `fireobj` disappears 3 + 7 = 10 seconds after the
    // press.
    co_await waitSeconds(7);
    setObjectActive(fireobj, false);
}

}  // namespace mg
