#pragma once

namespace mg {

// The one list of the game's own classes (every game folder), registered after the engine's. Idempotent.
void registerGameTypes();

}  // namespace mg
