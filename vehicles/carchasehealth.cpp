/*
 * Joins a trigger, an attack button and a per-frame poll through one damage bar. `smash()` only
 * raises the fill; `update()` reads it and switches the fire, the set-up and the controls. The
 * controls hidden on entry come back through the beaten branch.
 */
#include "vehicles/carchasehealth.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace mg {

void carchasehealth::reflect(ClassBuilder<carchasehealth>& c) {
    c.field("gm", &carchasehealth::gm)
        .field("player", &carchasehealth::player)
        .field("fire", &carchasehealth::fire)
        .field("chasecarsystem", &carchasehealth::chasecarsystem)
        .field("sysobj", &carchasehealth::sysobj)
        .field("attackbtn", &carchasehealth::attackbtn)
        .field("Mask", &carchasehealth::Mask)
        .op("smash", &carchasehealth::smash)
        .op("stop", &carchasehealth::stop)
        .op("waitattack", &carchasehealth::waitattack);
}

void carchasehealth::onCreated() {
    if (damageBarPresent(Mask, *this, missingMask_)) DamageBar(Mask).set(kDamageBarStart);
}

void carchasehealth::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    hudOn(gm, "gm").onhideControl();
    setObjectActive(chasecarsystem, true);
}

void carchasehealth::smash() {
    debugLog("smash");
    setTriggerOn(player, "attack");
    // From 0.01 the first attack gives about 0.51, below the burning line; the second would give
    // 1.01 and is clamped to 1, so burning and beaten are both met in the same poll.
    if (damageBarPresent(Mask, *this, missingMask_)) DamageBar(Mask).hit(kSmashHit, world().deltaTime());
    setObjectActive(attackbtn, false);
    // The button is already hidden here, so the routine has only to wait and show it again.
    startRoutine(waitattack());
}

Routine carchasehealth::waitattack() {
    co_await waitSeconds(1);
    setObjectActive(attackbtn, true);
}

void carchasehealth::update() {
    if (!damageBarPresent(Mask, *this, missingMask_)) return;
    const DamageBar bar(Mask);
    if (bar.burning()) setObjectActive(fire, true);
    if (bar.beaten()) {
        setObjectActive(fire, true);
        setObjectActive(chasecarsystem, false);
        hudOn(gm, "gm").onshowcontrol();
        setObjectActive(sysobj, false);
    }
}

}  // namespace mg
