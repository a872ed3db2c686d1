/*
 * Switches the vehicle controls off on a press and leaves a routine to switch them on again.
 */
#include "props/controlsoff.h"

#include "platform/core/object_switches.h"

namespace mg {

void controlsoff::reflect(ClassBuilder<controlsoff>& c) {
    c.field("vcontrols", &controlsoff::vcontrols)
        .op("btncontrols", &controlsoff::btncontrols)
        .op("stoplz", &controlsoff::stoplz)
        .op("nostop", &controlsoff::nostop)
        .op("rukja", &controlsoff::rukja);
}

void controlsoff::btncontrols() {
    setObjectActive(vcontrols, false);
    // Routines overlap: after presses at 0 and 0.6 seconds the first one already restores the
    // controls at 1.0.
    startRoutine(rukja());
}

Routine controlsoff::rukja() {
    co_await waitSeconds(1);
    setObjectActive(vcontrols, true);
}

}  // namespace mg
