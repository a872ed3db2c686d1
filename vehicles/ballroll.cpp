/*
 * Answers a tagged collider with a fall, a laugh and a win, keeping no state between entries.
 */
#include "vehicles/ballroll.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/physics/collider.h"
#include "vehicles/action_links.h"

namespace mg {

void ballroll::reflect(ClassBuilder<ballroll>& c) {
    c.field("ped", &ballroll::ped).field("laugh", &ballroll::laugh).field("moral", &ballroll::moral);
}

void ballroll::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("banana")) return;
    setTriggerOn(ped, "bana");
    setObjectActive(laugh, true);
    // Comes last, so the fall and the laugh are already set off when the win is reported.
    runningGameManager(world()).onSuccess();
}

}  // namespace mg
