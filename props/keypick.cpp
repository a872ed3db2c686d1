/*
 * Shows `pickkey1` when the entering collider passes the player test; nothing here hides it again.
 */
#include "props/keypick.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "props/prop_support.h"

namespace mg {

void keypick::reflect(ClassBuilder<keypick>& c) { c.field("pickkey1", &keypick::pickkey1); }

void keypick::onTriggerEnter(Collider& other) {
    if (props::taggedPlayer(other)) setObjectActive(pickkey1, true);
}

}  // namespace mg
