#pragma once

namespace mg {

// Registers every behaviour class of `props/` with the reflection registry (once; later calls do nothing).
void registerPropsTypes();

}  // namespace mg
