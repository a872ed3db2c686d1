/*
 * Times a press that all instances in a world share. The press handler raises the shared flag,
 * update() adds frame time while it is up, and the release handler lowers it, clears the time and
 * fails the level.
 */
#include "minigames/btnjog.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "mission/level_roles.h"
#include "platform/core/published_instance.h"
#include "platform/core/world.h"

namespace mg {

void btnjog::reflect(ClassBuilder<btnjog>& c) {
    c.field("myplayer", &btnjog::myplayer)
        .field("timeMouseDown", &btnjog::timeMouseDown)
        .op("OnPointerDown", &btnjog::OnPointerDown)
        .op("OnPointerUp", &btnjog::OnPointerUp);
}

bool& btnjog::mouseDown(World& world) { return sharedInWorld<btnjog, bool>(world); }

void btnjog::update() {
    if (mouseDown(world())) timeMouseDown += world().time().deltaTime;
}

void btnjog::OnPointerDown() {
    setTriggerOn(myplayer, "gym5");
    mouseDown(world()) = true;
}

void btnjog::OnPointerUp() {
    mouseDown(world()) = false;
    timeMouseDown = 0;
    GameManager* gm = currentGameManager(world());
    // Thrown after the flag and time are reset, so the hold ends even without a GameManager.
    if (!gm) throw MissingReference("the running level's GameManager");
    gm->onFail();
}

}  // namespace mg
