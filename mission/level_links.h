#pragma once
// How the game's episode, vehicle and prop classes reach the level's managers and models through their scene
// fields or through the running level. Shown objects and models are optional: a missing one switches or plays
// nothing, so the episode still reaches its outcome. The manager that decides the outcome is required: a missing
// one throws MissingReference, which the engine logs naming the object and component.
#include "platform/core/component.h"

#include <string>
#include <string_view>

namespace mg {

class Animator;
class GameManager;
class HUD_PopupManager;
class LevelManager;

// The component C on the scene object `holder`, or null when the object or the component is not there.
template <class C>
C* componentOn(const ObjectRef& holder) {
    GameObject* o = holder.get();
    return o ? o->getComponent<C>() : nullptr;
}

// The GameManager / HUD_PopupManager on the scene object `holder`; `field` names the scene field (usually "gm")
// in the error. Required.
GameManager& gameManagerOn(const ObjectRef& holder, std::string_view field = "gm");
HUD_PopupManager& hudOn(const ObjectRef& holder, std::string_view field = "gm");
// The animator of `object`, required.
Animator& animatorOn(const ObjectRef& object);

// Sets an animator trigger on the model's animator; a model without one plays nothing.
void setTriggerOn(const ObjectRef& model, std::string_view trigger);

// The HUD, the player's controls, through the HUD_PopupManager on `holder`, when there is one.
void hideHudOn(const ObjectRef& holder);
void showHudOn(const ObjectRef& holder);
void hideControlsOn(const ObjectRef& holder);
void showControlsOn(const ObjectRef& holder);

// The running level's managers; required (MissingReference when no level is running).
GameManager& runningGameManager(const World& world);
LevelManager& runningLevelManager(const World& world);
// Reports the objective to the running level; MissingReference when no level is running.
void completeObjective(const World& world, const std::string& name);
// The running level's touch controls, through its published HUD; nothing happens without a running level.
void hideTouchControls(const World& world);
void showTouchControls(const World& world);

}  // namespace mg
