#pragma once
// What the patrolling watchers (teachercaught, teachercaught11) share: a patrol on the navigation mesh and the
// geometry of watching the player. Not a component of its own: each watcher registers these fields itself.
//
// Patrol: whenever the agent has arrived (no path being computed, less than 0.5 left; no destination counts as
// arrived) and no leg is being prepared, a leg starts: 4 seconds later the agent is sent to the next point, in
// order with MoveToStart, at random with isRandom (never the last point), otherwise to point destPoint. Without
// points, or without a NavMeshAgent on the watcher's object, it stands still (reported once); with one point it
// walks there and stays.
#include "platform/core/component.h"
#include "platform/core/registry.h"

#include <vector>

namespace mg {

class Animator;
class NavMeshAgent;

// How squarely the player turns the back on the watcher: the player's forward direction dotted with the unit
// vector from the watcher to the player (near 1 with the back to it), in double precision. 0 when they stand on
// the same spot.
double facingAway(Vec3 watcher, Vec3 player, Vec3 playerForward);
// The watcher's forward turned toward `target` by at most 15 x frameTime radians, as a look rotation.
Quat turnedTowards(Vec3 position, Quat rotation, Vec3 target, float frameTime);

class PatrolWatcher : public Component {
public:
    static constexpr float kLegWait = 4;         // seconds before each leg's destination is set
    static constexpr float kArrivedWithin = 0.5f;
    static constexpr float kChaseSpeed = 1;      // units per second straight at the player
    static constexpr float kChaseRange = 7;      // teachercaught11 chases closer than this

    // Waits 4 seconds, then sends the agent to the next point.
    Routine GotoNextPoint();

    int nextPointIndex() const { return destPoint; }
    bool legPending() const { return go; }

    ObjectRef teacher;  // not read
    ObjectRef mplayer;  // the player
    ObjectRef fAILSOUND;  // switched off at a catch
    std::vector<ObjectRef> points;
    bool MoveToStart = false;  // advance through the points in order
    bool isRandom = false;     // pick the points at random
    int level = 0;

protected:
    template <class T>
    static void reflectPatrol(ClassBuilder<T>& c) {
        c.field("teacher", &PatrolWatcher::teacher)
            .field("mplayer", &PatrolWatcher::mplayer)
            .field("fAILSOUND", &PatrolWatcher::fAILSOUND)
            .field("points", &PatrolWatcher::points)
            .field("destPoint", &PatrolWatcher::destPoint)
            .field("MoveToStart", &PatrolWatcher::MoveToStart)
            .field("isRandom", &PatrolWatcher::isRandom)
            .field("go", &PatrolWatcher::go)
            .field("level", &PatrolWatcher::level)
            .op("GotoNextPoint", &PatrolWatcher::GotoNextPoint);
    }

    // When created: the agent and animator of the own object; not caught.
    void takeParts();
    // Starts a patrol leg when the agent has arrived and none is being prepared; a leg held by a chase goes on.
    void patrol();
    // The animator floats "x" and "y" from the agent's velocity.
    void showWalk();
    // The player, or null (reported once).
    GameObject* player();
    void turnTowards(const GameObject& target);
    // One frame of the chase straight at `target`, the patrol leg held meanwhile.
    void moveTowards(const GameObject& target);

    int destPoint = 0;
    Ref<NavMeshAgent> agent;
    Ref<Animator> anim;
    bool go = false;  // a patrol leg is being prepared
    bool a = false;   // the player has been caught

private:
    bool reportedNoAgent_ = false;
    bool reportedNoPlayer_ = false;
};

}  // namespace mg
