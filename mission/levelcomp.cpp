/*
 * Calls onSuccess() during its own creation, so the game manager must already be published;
 * otherwise it only logs.
 */
#include "mission/levelcomp.h"

#include "mission/game_manager.h"
#include "mission/level_roles.h"
#include "platform/core/world.h"

namespace mg {

void levelcomp::onCreated() {
    if (GameManager* gm = currentGameManager(world()))
        gm->onSuccess();
    else
        debugLog("levelcomp: no level to win");
}

}  // namespace mg
