#pragma once
// How the mini-games reach what their scene fields point at. Shown objects and models are optional: a missing one
// switches or plays nothing, so the episode still reaches its outcome. The outcome controller is required: a
// missing one throws MissingReference, which the engine logs naming the object and component.
#include "platform/core/component.h"

#include <string_view>

namespace mg {

class Animator;
class GameManager;
class HUD_PopupManager;

template <class C>
C* componentOn(const ObjectRef& holder) {
    GameObject* o = holder.get();
    return o ? o->getComponent<C>() : nullptr;
}

// The GameManager on the scene object `holder` (a field usually named `gm`).
GameManager& gameManagerOn(const ObjectRef& holder, std::string_view field);
// The same for a field named `gm`.
GameManager& gameManagerOn(const ObjectRef& gm);
// The HUD_PopupManager on `gm`, required (throws MissingReference when absent).
HUD_PopupManager& hudOn(const ObjectRef& gm);
// The animator of `object`, required (throws MissingReference when absent).
Animator& animatorOn(const ObjectRef& object);

// Sets an animator trigger on the model's animator; a model without one plays nothing.
void setTriggerOn(const ObjectRef& model, std::string_view trigger);

// Hides the HUD through the HUD_PopupManager on `holder`, when there is one.
void hideHudOn(const ObjectRef& holder);
// Takes the player's controls away through the HUD_PopupManager on `holder`, when there is one.
void hideControlsOn(const ObjectRef& holder);
// Shows the HUD / gives the controls back through the HUD_PopupManager on `holder`, when there is one.
void showHudOn(const ObjectRef& holder);
void showControlsOn(const ObjectRef& holder);

}  // namespace mg
