#pragma once
// How the chase and driving classes reach what their scene fields point at. Shown objects, effects and models are
// optional: a missing one switches or plays nothing, so the episode still reaches its outcome. The manager that
// decides the outcome is required: a missing one throws MissingReference, which the engine logs naming the object
// and component.
#include "platform/core/component.h"

#include <string_view>

namespace mg {

class GameManager;
class HUD_PopupManager;

// The GameManager on the scene object `holder` (a field such as `gm` or `levelupp`).
GameManager& gameManagerAt(const ObjectRef& holder, std::string_view field);
// The HUD_PopupManager on the scene object `holder` (the field `gm`).
HUD_PopupManager& hudAt(const ObjectRef& holder, std::string_view field);
// Sets an animator trigger on the object's animator; an object without one plays nothing.
void animatorTrigger(const ObjectRef& object, std::string_view trigger);
// Sets the linear drag of the physics body on `car`; a car without one is logged once per call.
void setCarDrag(const ObjectRef& car, float drag, const Component& owner);

}  // namespace mg
