/*
 * Swaps which of two objects is active. Each operation sets fixed states rather than toggling
 * them, so repeating a call leaves the same object shown and the other hidden.
 */
#include "minigames/canonactivation.h"

#include "platform/core/object_switches.h"

namespace mg {

void canonactivation::reflect(ClassBuilder<canonactivation>& c) {
    c.field("canonactivate", &canonactivation::canonactivate)
        .field("vc", &canonactivation::vc)
        .op("activation", &canonactivation::activation)
        .op("deactivation", &canonactivation::deactivation);
}

void canonactivation::activation() {
    setObjectActive(canonactivate, true);
    setObjectActive(vc, false);
}

void canonactivation::deactivation() {
    setObjectActive(canonactivate, false);
    setObjectActive(vc, true);
}

}  // namespace mg
