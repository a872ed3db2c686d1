/*
 * Switches one model on and the other off, then requests the level-select scene. Both operations
 * set both models, so the earlier state does not matter; neither writes the choice to the
 * settings.
 */
#include "frontend/charswap.h"

#include "mission/progress.h"
#include "platform/anim/animator.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/store/current_settings.h"

namespace mg {

void charswap::reflect(ClassBuilder<charswap>& c) {
    c.field("pl1", &charswap::pl1).field("pl2", &charswap::pl2).op("p1", &charswap::p1).op("p2", &charswap::p2);
}

void charswap::p1() {
    setObjectActive(pl1, true);
    setObjectActive(pl2, false);
    world().loadScene(scene_names::LevelSelect);
}

void charswap::p2() {
    setObjectActive(pl1, false);
    setObjectActive(pl2, true);
    world().loadScene(scene_names::LevelSelect);
}

}  // namespace mg
