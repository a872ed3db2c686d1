#pragma once

namespace mg {

// Registers the UI components, their fields and operations, and the names of their enums (once; later calls do
// nothing).
void registerUiTypes();

}  // namespace mg
