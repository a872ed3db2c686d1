#include "platform/nav/register_nav.h"

#include "platform/core/registry.h"
#include "platform/nav/nav_mesh_agent.h"

namespace mg {

void registerNavigationTypes() { Registry::global().add<NavMeshAgent>("NavMeshAgent"); }

}  // namespace mg
