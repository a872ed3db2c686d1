/*
 * start() takes the agent from its own object, replacing whatever `agent` held, and sets its speed
 * before sending it off.
 */
#include "props/navmesh.h"

#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"

namespace mg {

void navmesh::reflect(ClassBuilder<navmesh>& c) {
    c.field("desti", &navmesh::desti)
        .field("speed", &navmesh::speed)
        .field("agent", &navmesh::agent)
        .op("SetDestination", &navmesh::SetDestination);
}

void navmesh::start() {
    agent = getComponent<NavMeshAgent>();
    if (!agent) {
        debugLog("null");
        return;
    }
    agent->speed = speed;
    SetDestination();
}

void navmesh::SetDestination() {
    // The position is read once per call, so a `desti` that moves later is not followed until the
    // next call.
    if (const GameObject* d = desti.get()) agent->setDestination(d->position());
}

}  // namespace mg
