/*
 * update() runs two clocks that take turns: `elapsedInterval` counts towards the next test, and
 * `pauseElapsed` counts while paused. Either one ends in UpdateDestination(), which itself decides
 * whether the agent is near enough to its goal to get a new one.
 */
#include "props/navigate_to_target.h"

#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"

namespace mg {

// The upper bound of range() is exclusive: three targets give range(0, 2), so 0 or 1.
int wanderTargetIndex(int count, Random& random) { return random.range(0, count - 1); }

void NavigateToTarget::reflect(ClassBuilder<NavigateToTarget>& c) {
    c.field("targets", &NavigateToTarget::targets)
        .field("rotationFix", &NavigateToTarget::rotationFix)
        .field("pauseAtDestinationDuration", &NavigateToTarget::pauseAtDestinationDuration)
        .field("testInterval", &NavigateToTarget::testInterval)
        .field("elapsedInterval", &NavigateToTarget::elapsedInterval)
        .field("isPaused", &NavigateToTarget::isPaused)
        .field("pauseElapsed", &NavigateToTarget::pauseElapsed)
        .op("UpdateDestination", &NavigateToTarget::UpdateDestination);
}

// An empty list counts as not set: there is no entry 0 to read.
void NavigateToTarget::onCreated() {
    if (targets.empty() || !targets.front()) setEnabled(false);
}

void NavigateToTarget::start() {
    UpdateDestination();
    // Targets are detached from their parents, so one placed under the walker does not travel with
    // it and shift its own goal.
    for (const ObjectRef& t : targets)
        if (GameObject* target = t.get()) target->setParent(nullptr, true);
}

void NavigateToTarget::update() {
    const float dt = world().deltaTime();
    if (elapsedInterval > testInterval) {
        if (pauseAtDestinationDuration == 0)
            UpdateDestination();
        else
            isPaused = true;
        elapsedInterval = 0;
        // A whole number below 1: from now on the test passes whenever time has been counted since the reset.
        testInterval = static_cast<float>(world().random().range(0, 1));
    }
    // Pausing holds back the next choice of target but does not stop the agent. After a reset
    // without a pause, the else branch adds this frame's time at once, so the next frame can test
    // again.
    if (isPaused) {
        pauseElapsed += dt;
        if (pauseElapsed > pauseAtDestinationDuration) {
            pauseElapsed = 0;
            isPaused = false;
            UpdateDestination();
        }
    } else {
        elapsedInterval += dt;
    }
}

void NavigateToTarget::UpdateDestination() {
    if (targets.empty()) return;
    const int i = wanderTargetIndex(static_cast<int>(targets.size()), world().random());
    NavMeshAgent* found = getComponent<NavMeshAgent>();
    const ObjectRef& chosen = targets[static_cast<std::size_t>(i)];
    if (missing_.missing(*this, found && chosen.alive(), "the navigation agent or the chosen target")) return;
    NavMeshAgent& agent = *found;
    // Still walking: the current goal stays. The index was drawn before this test, so calls that
    // return here use up a random number too.
    if (agent.remainingDistance() >= 1) return;
    const GameObject& target = *chosen;
    agent.setDestination(target.position());
    if (rotationFix) {
        GameObject& self = gameObject();
        self.lookAt(target.position());
        // The pivot is the walker's own position, so this turns it without moving it. It must
        // follow lookAt(), which sets the facing that the 90 is added to.
        self.rotateAround(self.position(), Vec3(0, 1, 0), 90);
        agent.updateRotation = false;
    }
}

}  // namespace mg
