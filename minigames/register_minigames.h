#pragma once

namespace mg {

// Registers every behaviour class of `minigames/` with the reflection registry (once; later calls do nothing).
void registerMinigamesTypes();

}  // namespace mg
