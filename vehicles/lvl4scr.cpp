/*
 * Starts the flag's animation and books the win side by side on creation; neither waits for the
 * other.
 */
#include "vehicles/lvl4scr.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/anim/animator.h"
#include "vehicles/action_links.h"

namespace mg {

void Lvl4scr::reflect(ClassBuilder<Lvl4scr>& c) {
    // This is the name `onCreated` passes to `invoke`, so the two strings must stay the same.
    c.callsLater({"win"});
    c.field("gamemanager", &Lvl4scr::gamemanager).field("flaganimator", &Lvl4scr::flaganimator).op("win", &Lvl4scr::win);
}

void Lvl4scr::onCreated() {
    // A missing flag or animator is passed over and the win still comes.
    if (const GameObject* flag = flaganimator.get())
        if (Animator* a = flag->getComponent<Animator>()) a->setEnabled(true);
    invoke("win", kWinDelay);
}

void Lvl4scr::win() { gameManagerOn(gamemanager, "gamemanager").onSuccess(); }

}  // namespace mg
