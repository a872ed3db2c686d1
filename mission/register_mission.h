#pragma once
// Registers the mission classes (and the progress class the outcome flow drives) with the reflection registry.
namespace mg {

void registerMissionTypes();

}  // namespace mg
