#pragma once
// Registers the checkpoint chain, its actions and the mission support behaviours with the reflection registry.
namespace mg {

void registerCheckpointTypes();

}  // namespace mg
