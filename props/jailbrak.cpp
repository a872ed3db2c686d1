/*
 * Entering the zone only offers the button; jai() does the rest on the press. No state is kept, so
 * a later entry shows the button again and another press repeats the whole sequence.
 */
#include "props/jailbrak.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/anim/animator.h"
#include "props/prop_support.h"

namespace mg {

void jailbrak::reflect(ClassBuilder<jailbrak>& c) {
    c.field("jdor", &jailbrak::jdor)
        .field("jbtn", &jailbrak::jbtn)
        .field("jdorobj", &jailbrak::jdorobj)
        .field("player", &jailbrak::player)
        .op("jai", &jailbrak::jai);
}

void jailbrak::onTriggerEnter(Collider&) { setObjectActive(jbtn, true); }

void jailbrak::jai() {
    props::fireTrigger(player, "openjail");
    props::fireTrigger(jdor, "free");
    setObjectActive(jbtn, false);
    setObjectActive(jdorobj, false);
}

}  // namespace mg
