/*
 * Fires the door's opening trigger at each entry of the player; there is no exit handler, so
 * nothing here closes it again.
 */
#include "props/dooropening.h"

#include "mission/level_links.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "props/prop_support.h"

namespace mg {

void dooropening::reflect(ClassBuilder<dooropening>& c) { c.field("dummy", &dooropening::dummy); }

void dooropening::onTriggerEnter(Collider& other) {
    debugLog("asdsd");
    if (props::taggedPlayer(other)) props::fireTrigger(dummy, "khulja");
}

}  // namespace mg
