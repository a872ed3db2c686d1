#pragma once
// How the action episodes reach what their scene fields point at. Shown objects, models and sounds are optional:
// a missing one switches or plays nothing, so the episode still reaches its outcome. The outcome controller is
// required: a missing one throws MissingReference, which the engine logs naming the object and component.
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <string_view>
#include <vector>

namespace mg {

class AudioSource;
class GameManager;

namespace action {

// The GameManager on the scene object `holder`; `field` names the scene field in the error.
GameManager& gameManagerOn(const ObjectRef& holder, std::string_view field);
// The running level's GameManager; required.
GameManager& currentGameManagerOf(const World& world);

// Takes the player's controls away through the HUD_PopupManager on `holder`, when there is one.
void hideControlsOn(const ObjectRef& holder);
// Sets an animator trigger on the model's animator; a model without one plays nothing.
void setTriggerOn(const ObjectRef& model, std::string_view trigger);
// Puts `material` on every renderer of each object (objects gone are skipped).
void dressRenderers(const std::vector<ObjectRef>& objects, const MaterialRef& material);
// Plays the source from its start, when there is one.
void playSource(const Ref<AudioSource>& source);

}  // namespace action
}  // namespace mg
