/*
 * Delays an environment swap: a matching entry schedules st by name through invoke, and st then
 * flips the two objects.
 */
#include "props/changeenv.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "props/prop_support.h"

namespace mg {

void changeenv::reflect(ClassBuilder<changeenv>& c) {
    // The same name is used by the op below and by invoke, so rename all of them together.
    c.callsLater({"st"});
    c.field("env1", &changeenv::env1).field("env2", &changeenv::env2).op("st", &changeenv::st);
}

void changeenv::onTriggerEnter(Collider& other) {
    if (props::taggedPlayer(other) || props::tagged(other, "PlayerVehicle")) invoke("st", 0.5f);
}

void changeenv::st() {
    setObjectActive(env1, false);
    setObjectActive(env2, true);
}

}  // namespace mg
