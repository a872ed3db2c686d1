#pragma once
// The level's briefing beside its start button. The description popup may close before its letters are all
// typed (a short LDTime); the start button then carries the whole briefing above it, so the player always reads
// what the level asks before starting. A child of the button: it shows and hides with it.
#include <string>

namespace mg {

class GameObject;

// Gives `startButton` a "Briefing" child showing `description` (or updates it); none for an empty description.
void showStartBriefing(GameObject& startButton, const std::string& description);

}  // namespace mg
