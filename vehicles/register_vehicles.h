#pragma once

namespace mg {

// Registers every behaviour class of `vehicles/` with the reflection registry (once; later calls do nothing).
void registerVehiclesTypes();

}  // namespace mg
