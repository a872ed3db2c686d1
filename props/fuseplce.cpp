/*
 * Any collider entering while the fuse is in hand brings up the button, and pressing it lights the
 * lamp and completes the named objective.
 */
#include "props/fuseplce.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "props/prop_support.h"

namespace mg {

void fuseplce::reflect(ClassBuilder<fuseplce>& c) {
    c.field("btn", &fuseplce::btn)
        .field("lightt", &fuseplce::lightt)
        .field("ObjectiveName", &fuseplce::ObjectiveName)
        .field("fuse", &fuseplce::fuse)
        .op("lightfnn", &fuseplce::lightfnn);
}

bool fuseplce::fuseInHand() const {
    const GameObject* f = fuse.get();
    return f && f->activeInHierarchy();
}

void fuseplce::onTriggerEnter(Collider&) {
    if (fuseInHand()) setObjectActive(btn, true);
}

void fuseplce::lightfnn() {
    // Checked again because the fuse may have left the hand since the button appeared.
    if (!fuseInHand()) return;
    setObjectActive(lightt, true);
    completeObjective(world(), ObjectiveName);
    setObjectActive(btn, false);
    // Switches off the place itself, ending its use after one fuse.
    gameObject().setActive(false);
}

}  // namespace mg
