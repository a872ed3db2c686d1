/*
 * Moves a watcher between its points through the navigation agent, and by hand during a chase.
 * `patrol` polls for arrival and starts `GotoNextPoint`; the flag `go` ties the two together, so
 * legs never overlap. `moveTowards` stops the agent for the chase, and the next `patrol` call
 * resumes it.
 */
#include "minigames/patrol_watcher.h"

#include "mission/nm_patrol.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_mesh_agent.h"

#include <glm/glm.hpp>

namespace mg {

double facingAway(Vec3 watcher, Vec3 player, Vec3 playerForward) {
    const glm::dvec3 toPlayer = glm::dvec3(player) - glm::dvec3(watcher);
    const double length = glm::length(toPlayer);
    // Leaves before a division by zero. With the watcher at (0,0,0) and the player at (0,0,4), a
    // forward of (0,0,1) gives 1 and (0,0,-1), facing the watcher, gives -1.
    if (length <= 0) return 0;
    return glm::dot(glm::dvec3(playerForward), toPlayer / length);
}

Quat turnedTowards(Vec3 position, Quat rotation, Vec3 target, float frameTime) {
    // A frame of 0.02 seconds allows a turn of 0.3 radians, about 17 degrees.
    const Vec3 turned = rotateTowards(forward(rotation), target - position, 15.0f * frameTime, 0.0f);
    return lookRotation(turned);
}

void PatrolWatcher::takeParts() {
    agent = getComponent<NavMeshAgent>();
    anim = getComponent<Animator>();
    a = false;
}

void PatrolWatcher::patrol() {
    // Back from a chase: the leg that was held goes on.
    if (NavMeshAgent* held = agent.get(); held && held->isStopped()) held->resume();
    // Tested after the resume, so a held agent moves on even while a leg is being prepared.
    if (points.empty() || go) return;
    const NavMeshAgent* ag = agent.get();
    if (!ag) {
        if (!reportedNoAgent_) log().error(describe() + ": no NavMeshAgent on the watcher; it stands still");
        reportedNoAgent_ = true;
        return;
    }
    if (ag->pathPending() || ag->remainingDistance() >= kArrivedWithin) return;
    // Set before the routine starts, or calls during the wait would start further legs.
    go = true;
    startRoutine(GotoNextPoint());
}

Routine PatrolWatcher::GotoNextPoint() {
    co_await waitSeconds(kLegWait);
    const int count = static_cast<int>(points.size());
    // Chosen after the wait, from the points present then. A negative index or an empty reference
    // sets no destination, but `go` is still cleared, so a later `patrol` call can try again.
    const int index = patrolPointIndex(isRandom, destPoint, count, world().random());
    if (index >= 0)
        if (const GameObject* point = points[static_cast<std::size_t>(index)].get())
            if (NavMeshAgent* ag = agent.get()) ag->setDestination(point->position());
    // Wraps around: three points give 0, 1, 2, 0. The count test prevents a remainder by zero.
    if (MoveToStart && count > 0) destPoint = (destPoint + 1) % count;
    go = false;
}

void PatrolWatcher::showWalk() {
    Animator* an = anim.get();
    const NavMeshAgent* ag = agent.get();
    if (!an || !ag) return;
    an->setFloat("x", ag->velocity().x);
    an->setFloat("y", ag->velocity().y);
}

GameObject* PatrolWatcher::player() {
    GameObject* p = mplayer.get();
    if (!p && !reportedNoPlayer_) log().error(describe() + ": no player (mplayer); the watcher only patrols");
    reportedNoPlayer_ = reportedNoPlayer_ || !p;
    return p;
}

void PatrolWatcher::turnTowards(const GameObject& target) {
    GameObject& self = gameObject();
    self.setRotation(turnedTowards(self.position(), self.rotation(), target.position(), world().deltaTime()));
}

void PatrolWatcher::moveTowards(const GameObject& target) {
    // The patrol leg is held while she chases, or the agent would carry her on along it, faster than the chase.
    if (NavMeshAgent* ag = agent.get(); ag && !ag->isStopped()) ag->stop();
    GameObject& self = gameObject();
    // The `mg::` is needed because the member of the same name hides the free function.
    self.setPosition(mg::moveTowards(self.position(), target.position(), world().deltaTime() * kChaseSpeed));
}

}  // namespace mg
