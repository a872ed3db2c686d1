/*
 * update() watches for arrival, then sets go and starts GotoNextPoint(), which pauses, sends the
 * agent to the point patrolPointIndex() picks, and clears go. While go is set update() returns
 * early, so one arrival starts one leg.
 */
#include "mission/nm_patrol.h"

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"

namespace mg {

int patrolPointIndex(bool isRandom, int destPoint, int count, Random& random) {
    if (count <= 0) return -1;
    if (isRandom) return count == 1 ? 0 : random.range(0, count - 1);
    // The second modulo brings negative values into range: destPoint -1 with 4 points gives 3.
    return ((destPoint % count) + count) % count;
}

void NM_Patrol::reflect(ClassBuilder<NM_Patrol>& c) {
    c.field("points", &NM_Patrol::points)
        .field("destPoint", &NM_Patrol::destPoint)
        .field("agent", &NM_Patrol::agent)
        .field("MoveToStart", &NM_Patrol::MoveToStart)
        .field("isRandom", &NM_Patrol::isRandom)
        .field("anim", &NM_Patrol::anim)
        .field("go", &NM_Patrol::go)
        .op("GotoNextPoint", &NM_Patrol::GotoNextPoint);
}

void NM_Patrol::onCreated() {
    agent = getComponent<NavMeshAgent>();
    anim = getComponent<Animator>();
}

// A patrol without points has nowhere to go and starts no leg.
void NM_Patrol::update() {
    if (points.empty() || go) return;
    const NavMeshAgent& a = *agent;
    if (a.pathPending() || a.remainingDistance() >= 0.5f) return;
    go = true;
    startRoutine(GotoNextPoint());
}

Routine NM_Patrol::GotoNextPoint() {
    co_await waitSeconds(4);
    const int count = static_cast<int>(points.size());
    const int index = patrolPointIndex(isRandom, destPoint, count, world().random());
    if (index >= 0) agent->setDestination(points[static_cast<std::size_t>(index)]->position());
    // Advanced after the index was taken, so destPoint already names the following leg's point;
    // with 3 points, 2 wraps to 0.
    if (MoveToStart && count > 0) destPoint = (destPoint + 1) % count;
    go = false;
}

}  // namespace mg
