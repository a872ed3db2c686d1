#include "vehicles/cardooropen.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "vehicles/scene_links.h"

namespace mg {

void cardooropen::reflect(ClassBuilder<cardooropen>& c) { c.field("dummy", &cardooropen::dummy); }

void cardooropen::onTriggerEnter(Collider& other) {
    debugLog("asdsd");
    if (other.gameObject().compareTag("Player")) animatorTrigger(dummy, "carin");
}

}  // namespace mg
