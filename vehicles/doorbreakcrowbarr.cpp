/*
 * Adds up small blows on a damage bar and opens the door from the frame poll. `smash()` touches
 * only the player's animator and the fill, so blows can come as fast as the button is pressed. The
 * trigger hides the controls and the beaten branch shows them again.
 */
#include "vehicles/doorbreakcrowbarr.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace mg {

void doorbreakcrowbarr::reflect(ClassBuilder<doorbreakcrowbarr>& c) {
    c.field("dumdoor", &doorbreakcrowbarr::dumdoor)
        .field("player", &doorbreakcrowbarr::player)
        .field("gm", &doorbreakcrowbarr::gm)
        .field("chasecarsystem", &doorbreakcrowbarr::chasecarsystem)
        .field("sysobj", &doorbreakcrowbarr::sysobj)
        .field("attackbtn", &doorbreakcrowbarr::attackbtn)
        .field("Mask", &doorbreakcrowbarr::Mask)
        .op("smash", &doorbreakcrowbarr::smash)
        .op("stop", &doorbreakcrowbarr::stop);
}

void doorbreakcrowbarr::onCreated() {
    if (damageBarPresent(Mask, *this, missingMask_)) DamageBar(Mask).set(kDamageBarStart);
}

void doorbreakcrowbarr::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    hudOn(gm, "gm").onhideControl();
    setObjectActive(chasecarsystem, true);
}

void doorbreakcrowbarr::smash() {
    debugLog("smash");
    setTriggerOn(player, "hit");
    if (damageBarPresent(Mask, *this, missingMask_)) DamageBar(Mask).hit(kCrowbarHit, world().deltaTime());
}

void doorbreakcrowbarr::update() {
    if (!damageBarPresent(Mask, *this, missingMask_)) return;
    // Eighteen blows from 0.01 give about 0.91 and the nineteenth about 0.96, the first value
    // above 0.95.
    if (!DamageBar(Mask).beaten()) return;
    debugLog("asdasd");
    setObjectActive(chasecarsystem, false);
    setTriggerOn(dumdoor, "open");
    hudOn(gm, "gm").onshowcontrol();
    // Switched off last, after the door has been triggered and the controls handed back.
    setObjectActive(sysobj, false);
}

}  // namespace mg
