/*
 * Entering the zone offers the button and hides the touch controls through the HUD manager on gm.
 * Pressing the button runs shudoor, which undoes both, fires the door's trigger and retires the
 * zone object.
 */
#include "props/doorclosetrig.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "props/prop_support.h"

namespace mg {

void doorclosetrig::reflect(ClassBuilder<doorclosetrig>& c) {
    c.field("dumdoor", &doorclosetrig::dumdoor)
        .field("btndoor", &doorclosetrig::btndoor)
        .field("shutdoortrig", &doorclosetrig::shutdoortrig)
        .field("audioclip", &doorclosetrig::audioclip)
        .field("gm", &doorclosetrig::gm)
        .op("shudoor", &doorclosetrig::shudoor);
}

void doorclosetrig::onTriggerEnter(Collider& other) {
    // Only entry is filtered by tag, so other colliders never bring up the button or hide the
    // controls.
    if (!props::taggedPlayer(other)) return;
    setObjectActive(btndoor, true);
    hudOn(gm).onhideControl();
}

// Any collider leaving hides the button, even while the player is still inside.
void doorclosetrig::onTriggerExit(Collider&) { setObjectActive(btndoor, false); }

void doorclosetrig::shudoor() {
    props::fireTrigger(dumdoor, "close");
    setObjectActive(shutdoortrig, false);
    hudOn(gm).onshowcontrol();
    // Hidden here directly, so the button does not depend on an exit event after the zone object
    // is switched off.
    setObjectActive(btndoor, false);
    props::play(audioclip);
}

}  // namespace mg
