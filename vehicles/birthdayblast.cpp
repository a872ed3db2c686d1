/*
 * Plays the prank in three stages: a trigger entry hides the controls and opens the panel and
 * camera, the button's vlast shows the fire and starts pranksuc, and that coroutine times the
 * blast and the win.
 */
#include "vehicles/birthdayblast.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "vehicles/action_links.h"

namespace mg {

void birthdayblast::reflect(ClassBuilder<birthdayblast>& c) {
    c.field("playerai", &birthdayblast::playerai)
        .field("fire", &birthdayblast::fire)
        .field("gm", &birthdayblast::gm)
        .field("birthcanvas", &birthdayblast::birthcanvas)
        .field("bircam", &birthdayblast::bircam)
        .field("btn", &birthdayblast::btn)
        .field("blast", &birthdayblast::blast)
        .field("ChanegMaterial", &birthdayblast::ChanegMaterial)
        .field("PlayerMaterial", &birthdayblast::PlayerMaterial)
        .op("vlast", &birthdayblast::vlast)
        .op("pranksuc", &birthdayblast::pranksuc);
}

void birthdayblast::onTriggerEnter(Collider&) {
    hideControlsOn(gm);
    setObjectActive(birthcanvas, true);
    setObjectActive(bircam, true);
}

void birthdayblast::vlast() {
    setTriggerOn(playerai, "blast");
    setObjectActive(fire, true);
    // Hidden on the press so that it cannot be tapped again; each call of vlast starts its own
    // pranksuc, and with it another win.
    setObjectActive(btn, false);
    startRoutine(pranksuc());
}

Routine birthdayblast::pranksuc() {
    co_await waitSeconds(1);
    setObjectActive(blast, true);
    action::dressRenderers(PlayerMaterial, ChanegMaterial);
    setObjectActive(fire, false);
    // Counted from the blast, not the press: 1 + 2 puts the win 3 seconds after vlast.
    co_await waitSeconds(2);
    gameManagerOn(gm, "gm").onSuccess();
}

}  // namespace mg
