/*
 * Passes the press straight on to `player` as the trigger "ex" and keeps no state.
 */
#include "props/oven.h"

#include "mission/level_links.h"
#include "platform/anim/animator.h"
#include "props/prop_support.h"

namespace mg {

void oven::reflect(ClassBuilder<oven>& c) { c.field("player", &oven::player).op("btnoven", &oven::btnoven); }

void oven::btnoven() { props::fireTrigger(player, "ex"); }

}  // namespace mg
