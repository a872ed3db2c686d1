/*
 * Keeps an agent following a moving object by renewing its destination with the object's current
 * position each frame.
 */
#include "props/sample_nav_mesh.h"

#include "platform/nav/nav_mesh_agent.h"

namespace mg {

void SampleNavMesh::reflect(ClassBuilder<SampleNavMesh>& c) {
    c.field("Target", &SampleNavMesh::Target).field("Agent", &SampleNavMesh::Agent);
}

// Replaces whatever Agent was set to with the one on this object.
void SampleNavMesh::start() { Agent = getComponent<NavMeshAgent>(); }

void SampleNavMesh::update() {
    if (missing_.missing(*this, Agent.alive() && Target.alive(), "Target or the navigation agent")) return;
    Agent->setDestination(Target->position());
}

}  // namespace mg
