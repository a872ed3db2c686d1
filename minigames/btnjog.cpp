#include "minigames/btnjog.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "mission/level_roles.h"
#include "platform/core/world.h"

namespace mg {

void btnjog::reflect(ClassBuilder<btnjog>& c) {
    c.field("myplayer", &btnjog::myplayer)
        .field("timeMouseDown", &btnjog::timeMouseDown)
        .op("OnPointerDown", &btnjog::OnPointerDown)
        .op("OnPointerUp", &btnjog::OnPointerUp);
}

void btnjog::update() {
    if (mouseDown) timeMouseDown += world().time().deltaTime;
}

void btnjog::OnPointerDown() {
    setTriggerOn(myplayer, "gym5");
    mouseDown = true;
}

void btnjog::OnPointerUp() {
    mouseDown = false;
    timeMouseDown = 0;
    GameManager* gm = currentGameManager(world());
    if (!gm) throw MissingReference("the running level's GameManager");
    gm->onFail();
}

}  // namespace mg
