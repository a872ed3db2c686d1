#pragma once
// NM_Patrol: a character patrolling between points on the navigation mesh. Whenever it has arrived (no path being
// computed, less than 0.5 left) it waits 4 seconds and walks to the next point: in order with MoveToStart
// (wrapping to the first), at random with isRandom (never the last point), otherwise back to the first point.
#include "platform/core/component.h"

#include <vector>

namespace mg {

class Animator;
class NavMeshAgent;
class Random;

// The index of the next patrol point, or -1 when there is none to walk to. A random pick draws from 0 up to
// count - 2 (the last point is never drawn); with a single point it is point 0.
int patrolPointIndex(bool isRandom, int destPoint, int count, Random& random);

class NM_Patrol : public Component {
public:
    static void reflect(ClassBuilder<NM_Patrol>& c);

    // Waits 4 seconds, then sends the agent to the next point.
    Routine GotoNextPoint();

    void onCreated() override;
    void update() override;

    int nextPointIndex() const { return destPoint; }
    bool movePending() const { return go; }

    std::vector<ObjectRef> points;
    bool MoveToStart = false;  // advance through the points in order
    bool isRandom = false;     // pick the points at random

private:
    int destPoint = 0;
    Ref<NavMeshAgent> agent;
    Ref<Animator> anim;  // not used
    bool go = false;     // a move to the next point is pending
};

}  // namespace mg
