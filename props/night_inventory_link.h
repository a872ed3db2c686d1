#pragma once
// The final scene's view of the night inventory (the "inventory" controller of the night level, built in another
// folder): found by its registered class name and read through its reflected fields, so this folder needs none of
// its code. When no inventory is live in the world, or it lacks a field, the items read as not there.
#include "platform/core/component.h"

#include <string_view>

namespace mg {

class Selectable;

namespace props {

// The live (active) night inventory of this world, or null.
Component* liveNightInventory(World& world);
// The scene object held in the inventory's field `field` (an object reference, or a component's object).
GameObject* inventoryObject(const Component& inventory, std::string_view field);
// The button held in the inventory's field `field` (a button reference, or the button on a referenced object).
Selectable* inventoryButton(const Component& inventory, std::string_view field);

}  // namespace props
}  // namespace mg
