/*
 * Fails the level when the player enters the zone, reaching both the HUD and the game manager
 * through gm.
 */
#include "props/thiefdetector.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "platform/audio/audio_source.h"
#include "props/prop_support.h"

namespace mg {

void thiefdetector::reflect(ClassBuilder<thiefdetector>& c) {
    c.field("gm", &thiefdetector::gm).field("alert", &thiefdetector::alert);
}

void thiefdetector::onTriggerEnter(Collider& other) {
    if (!props::taggedPlayer(other)) return;
    // This helper skips an unset sound, so the failure still goes ahead without one.
    props::play(alert);
    hudOn(gm).onhideControl();
    gameManagerOn(gm).onFail();
}

}  // namespace mg
