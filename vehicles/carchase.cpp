/*
 * Feeds player entries into a damage bar and polls that bar in `update()`. Both paths share
 * `missingMask_`, so a missing image gives one error line in total, whichever path meets it first.
 */
#include "vehicles/carchase.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace mg {

void carchase::reflect(ClassBuilder<carchase>& c) {
    c.field("rb", &carchase::rb)
        .field("Mask", &carchase::Mask)
        .field("dummy", &carchase::dummy)
        .field("scancam", &carchase::scancam)
        .op("stop", &carchase::stop);
}

void carchase::stop() { rb->drag = 20; }

void carchase::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // The fill starts from whatever the image holds, since nothing here sets it.
    if (damageBarPresent(Mask, *this, missingMask_)) DamageBar(Mask).hit(kRamHit, world().deltaTime());
}

void carchase::update() {
    if (!damageBarPresent(Mask, *this, missingMask_)) return;
    if (DamageBar(Mask).beaten()) debugLog("asdasd");
}

}  // namespace mg
