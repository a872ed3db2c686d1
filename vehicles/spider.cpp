/*
 * Works in three stages: a trigger entry opens the panel, `vlast` plays the scare, and the routine
 * it starts reports the win after a wait. Progress is held in the active state of the linked
 * objects, not in a flag.
 */
#include "vehicles/spider.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/audio/audio_source.h"
#include "vehicles/action_links.h"

namespace mg {

void spider::reflect(ClassBuilder<spider>& c) {
    c.field("playerai", &spider::playerai)
        .field("gm", &spider::gm)
        .field("birthcanvas", &spider::birthcanvas)
        .field("bircam", &spider::bircam)
        .field("btn", &spider::btn)
        .field("bircam2", &spider::bircam2)
        .field("audioclip", &spider::audioclip)
        .op("vlast", &spider::vlast)
        .op("spiderscare", &spider::spiderscare);
}

// No tag is checked, so any collider sets it off.
void spider::onTriggerEnter(Collider&) {
    hideControlsOn(gm);
    setObjectActive(birthcanvas, true);
    setObjectActive(bircam, true);
}

void spider::vlast() {
    setTriggerOn(playerai, "scare");
    setObjectActive(btn, false);
    // The first camera goes off before the second comes on, so this step never has both active.
    setObjectActive(bircam, false);
    setObjectActive(bircam2, true);
    action::playSource(audioclip);
    startRoutine(spiderscare());
}

Routine spider::spiderscare() {
    co_await waitSeconds(3);
    gameManagerOn(gm, "gm").onSuccess();
}

}  // namespace mg
