/*
 * A repeating call places footprint copies that remove themselves, while the trigger handlers
 * separately track whether the player is inside.
 */
#include "props/footstepsinitiate.h"

#include "mission/level_links.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "props/prop_support.h"

namespace mg {

void footstepsinitiate::reflect(ClassBuilder<footstepsinitiate>& c) {
    c.callsLater({"myf"});
    c.field("footprint", &footstepsinitiate::footprint)
        .field("feetposition", &footstepsinitiate::feetposition)
        .field("feetrot", &footstepsinitiate::feetrot)
        .field("playerin", &footstepsinitiate::playerin)
        .op("myf", &footstepsinitiate::myf);
}

// Prints come at 10, 13, 16 and 19 seconds; the first goes at 20, so about four exist at a time.
// The string must match the name registered in reflect.
void footstepsinitiate::start() { invokeRepeating("myf", 10, 3); }

void footstepsinitiate::myf() {
    // All three references must be set by the first call, since each is dereferenced directly.
    const GameObject& print = *footprint;
    const Vec3 at = feetposition->position();
    const Quat facing = feetrot->rotation();
    GameObject& copy = world().instantiate(print, at, facing);
    world().destroy(copy, 10);
}

void footstepsinitiate::onTriggerEnter(Collider& other) {
    if (props::taggedPlayer(other)) playerin = true;
}

void footstepsinitiate::onTriggerExit(Collider& other) {
    if (!props::taggedPlayer(other)) return;
    playerin = false;
    debugLog("player is Exit");
}

}  // namespace mg
