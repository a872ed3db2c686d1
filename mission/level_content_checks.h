#pragma once
// What the gameplay scene's level roots must be for the level flow to work, checked at every load of a scene
// and by mg-validate (docs/writing-a-level.md): level roots authored inactive, every root holding a
// LevelManager listed by the loader, the loader's list in step with content/levels, no reference from one
// level root into another, and objective names reported by checkpoints and buttons that the level's
// ObjectiveManager has.

namespace mg {

// Adds the checks to the scene builder's list (scene_checks.h); called by the mission registration.
void addLevelContentChecks();

}  // namespace mg
