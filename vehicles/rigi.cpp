/*
 * Brakes on entry and starts a routine that lifts the brake again; both write to the body in `rb`,
 * not to the collider that entered.
 */
#include "vehicles/rigi.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace mg {

void rigi::reflect(ClassBuilder<rigi>& c) {
    c.field("rb", &rigi::rb).field("drag", &rigi::drag).field("a", &rigi::a).op("stop", &rigi::stop).op("stopcar", &rigi::stopcar);
}

void rigi::stop() { rb->drag = 20; }

void rigi::onCreated() { a = true; }

void rigi::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("PlayerVehicle")) return;
    stop();
    debugLog("jhsgdjh");
    startRoutine(stopcar());
}

Routine rigi::stopcar() {
    co_await waitSeconds(1);
    // A flat 0, whatever drag the body had before the zone.
    rb->drag = 0;
}

}  // namespace mg
