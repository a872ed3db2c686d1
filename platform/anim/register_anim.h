#pragma once
// Registers the animation classes (Animator, Animation) and the scene names of their enums. Safe to call more
// than once.
namespace mg {

void registerAnimTypes();

}  // namespace mg
