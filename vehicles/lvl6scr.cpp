/*
 * Turns a player's trigger entry into a win or a loss, depending on one flag.
 */
#include "vehicles/lvl6scr.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/physics/collider.h"
#include "vehicles/action_links.h"

namespace mg {

void Lvl6scr::reflect(ClassBuilder<Lvl6scr>& c) { c.field("gamemanager", &Lvl6scr::gamemanager).field("go", &Lvl6scr::go); }

void Lvl6scr::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    GameManager& gm = gameManagerOn(gamemanager, "gamemanager");
    // `go` is false by default, so a door left unset in the scene counts as a wrong one.
    if (go) gm.onSuccess();
    else gm.onFail();
}

}  // namespace mg
