#pragma once
// Registers every class of the spine (level flow, outcome, HUD, checkpoints, in-level shop and wallet) with the
// reflection registry. Safe to call any number of times.
namespace mg {

void registerMissionTypes();

}  // namespace mg
