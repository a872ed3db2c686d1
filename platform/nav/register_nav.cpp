/*
 * Registers NavMeshAgent through a callback handed to the global registry under the module name
 * "navigation".
 */
#include "platform/nav/register_nav.h"

#include "platform/core/registry.h"
#include "platform/nav/nav_mesh_agent.h"

namespace mg {

void registerNavigationTypes() {
    Registry::global().registerModule("navigation", [](Registry& r) {
        MG_REGISTER(r, NavMeshAgent);
    });
}

}  // namespace mg
