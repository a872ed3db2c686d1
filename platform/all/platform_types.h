#pragma once
// The engine as a whole: every engine class registered, and every engine service installed into a world.
#include "platform/core/world.h"

namespace mg {

// Registers every engine component class (idempotent).
void registerPlatformTypes();
// Installs every engine service into `world`, before its first frame, in the order their frame hooks must run.
void installPlatformSystems(World& world);

}  // namespace mg
