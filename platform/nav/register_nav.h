#pragma once

namespace mg {

// Registers the navigation components (NavMeshAgent) with the reflection registry. Safe to call more than once.
void registerNavigationTypes();

}  // namespace mg
