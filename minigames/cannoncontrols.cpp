/*
 * Switches a level over to cannon aiming by acting on the objects its fields refer to. Creation
 * hides the player's controls and vc; later the operations open the panel and camera, or set an
 * animator trigger that turns the cannon. No aim direction is stored here.
 */
#include "minigames/cannoncontrols.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"

namespace mg {

void cannoncontrols::reflect(ClassBuilder<cannoncontrols>& c) {
    c.field("gm", &cannoncontrols::gm)
        .field("vc", &cannoncontrols::vc)
        .field("water", &cannoncontrols::water)
        .field("watercanvas", &cannoncontrols::watercanvas)
        .field("canon", &cannoncontrols::canon)
        .field("cannoncam", &cannoncontrols::cannoncam)
        .op("canoncanvas", &cannoncontrols::canoncanvas)
        .op("left", &cannoncontrols::left)
        .op("right", &cannoncontrols::right);
}

void cannoncontrols::onCreated() {
    hideControlsOn(gm);
    setObjectActive(vc, false);
}

void cannoncontrols::canoncanvas() {
    setObjectActive(watercanvas, true);
    setObjectActive(cannoncam, true);
}

void cannoncontrols::left() { setTriggerOn(canon, "left"); }
void cannoncontrols::right() { setTriggerOn(canon, "right"); }

}  // namespace mg
