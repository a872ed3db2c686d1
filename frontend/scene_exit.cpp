/*
 * Polls escape every frame and loads the school menu on the press itself, so holding the key does
 * not repeat the request.
 */
#include "frontend/scene_exit.h"

#include "mission/progress.h"
#include "platform/core/app_quit.h"
#include "platform/core/world.h"

namespace mg {

void SceneExit::update() {
    if (world().input().getKeyDown("escape")) world().loadScene(scene_names::SchoolMenu);
}

}  // namespace mg
