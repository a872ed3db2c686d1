/*
 * Opens a chase in two steps: the trigger shows the camera at once, and a routine makes the
 * remaining switches after the delay.
 */
#include "vehicles/charchaseactive.h"

#include "platform/core/object_switches.h"
#include "platform/physics/collider.h"

namespace mg {

void CHARCHASEactive::reflect(ClassBuilder<CHARCHASEactive>& c) {
    c.field("plocam", &CHARCHASEactive::plocam)
        .field("plosys", &CHARCHASEactive::plosys)
        .field("aicar", &CHARCHASEactive::aicar)
        .field("dumaicar", &CHARCHASEactive::dumaicar)
        .op("carchasesys", &CHARCHASEactive::carchasesys);
}

void CHARCHASEactive::onTriggerEnter(Collider&) {
    setObjectActive(plocam, true);
    startRoutine(carchasesys());
}

Routine CHARCHASEactive::carchasesys() {
    co_await waitSeconds(2);
    // No wait separates these four switches, so the chase car and its parked copy change places in
    // one step.
    setObjectActive(aicar, true);
    setObjectActive(dumaicar, false);
    setObjectActive(plocam, false);
    setObjectActive(plosys, false);
}

}  // namespace mg
