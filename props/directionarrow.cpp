/*
 * Turns its own object toward the target each frame, while the two button operations only switch
 * the separate navarrow object on or off.
 */
#include "props/directionarrow.h"

#include "platform/core/object_switches.h"

namespace mg {

void directionarrow::reflect(ClassBuilder<directionarrow>& c) {
    c.field("target", &directionarrow::target)
        .field("navarrow", &directionarrow::navarrow)
        .op("activenav", &directionarrow::activenav)
        .op("deactivenav", &directionarrow::deactivenav);
}

void directionarrow::update() {
    // Guards the dereference below: without a live target the object keeps its last rotation.
    if (missing_.missing(*this, target.alive(), "target")) return;
    gameObject().lookAt(target->position());
}

void directionarrow::activenav() { setObjectActive(navarrow, true); }

void directionarrow::deactivenav() { setObjectActive(navarrow, false); }

}  // namespace mg
