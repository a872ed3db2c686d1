#include "minigames/mobc.h"

#include "platform/core/object_switches.h"

namespace mg {

void mobc::reflect(ClassBuilder<mobc>& c) { c.field("mobcontrols", &mobc::mobcontrols).op("oncont", &mobc::oncont); }

void mobc::onCreated() { setObjectActive(mobcontrols, false); }

// Routines end when the object goes off; a pending activation is then started afresh.
void mobc::onEnable() { pending_ = false; }

void mobc::update() {
    if (pending_) return;
    pending_ = true;
    startRoutine(oncont());
}

Routine mobc::oncont() {
    co_await waitSeconds(kBackAfter);
    setObjectActive(mobcontrols, true);
    pending_ = false;
}

}  // namespace mg
