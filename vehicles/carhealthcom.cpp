/*
 * Splits a door break into three parts: the trigger opens the set-up, the button raises the fill,
 * and the frame poll ends it. The bar is the only link between `smashdoor()` and the door opening.
 */
#include "vehicles/carhealthcom.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace mg {

void carhealthcom::reflect(ClassBuilder<carhealthcom>& c) {
    c.field("gm", &carhealthcom::gm)
        .field("doorbreakobj", &carhealthcom::doorbreakobj)
        .field("player", &carhealthcom::player)
        .field("doorbreaksystem", &carhealthcom::doorbreaksystem)
        .field("Mask", &carhealthcom::Mask)
        .field("dummdoor", &carhealthcom::dummdoor)
        .op("smashdoor", &carhealthcom::smashdoor);
}

void carhealthcom::onCreated() {
    if (damageBarPresent(Mask, *this, missingMask_)) DamageBar(Mask).set(kDamageBarStart);
}

void carhealthcom::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    setObjectActive(doorbreaksystem, true);
    hudOn(gm, "gm").onhideControl();
}

void carhealthcom::smashdoor() {
    // The hit animation does not depend on the bar and is triggered even when the image is
    // missing.
    setTriggerOn(player, "hit");
    if (damageBarPresent(Mask, *this, missingMask_)) DamageBar(Mask).hit(kRamHit, world().deltaTime());
}

void carhealthcom::update() {
    if (!damageBarPresent(Mask, *this, missingMask_)) return;
    // Six hits from 0.01 give about 0.91, still short of 0.95; the seventh would give 1.06 and is
    // clamped to 1.
    if (!DamageBar(Mask).beaten()) return;
    setTriggerOn(dummdoor, "open");
    setObjectActive(doorbreaksystem, false);
    setObjectActive(doorbreakobj, false);
    hudOn(gm, "gm").onshowcontrol();
}

}  // namespace mg
