#pragma once
// NavMeshAgent: walks its scene object over the navigation mesh to a destination.
//
// Timing (see docs/navigation.md):
//   setDestination only records the request; the path is computed by the navigation system at its next pass,
//   which is later in the same frame for a request made in update (the agent then already moves in that frame)
//   and at the start of the next frame for a request made after it (routines, late update, button presses).
//   Until then pathPending() is true.
//   The agent moves its object once per frame after all update calls, by the scaled frame time: at time scale 0
//   it stands still.
// A disabled agent (or one on an inactive object) keeps its destination and path but does not move. When its
// object is moved by something else (a direct transform write), the agent notices at its next step and carries
// on from the new place, re-planning its path.
#include "platform/core/component.h"
#include "platform/nav/nav_mesh.h"

#include <cstdint>
#include <vector>

namespace mg {

class NavigationSystem;
struct NavMeshSettings;

class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    // A copy (instantiate) takes the authored fields and starts idle: no destination, no path.
    NavMeshAgent(const NavMeshAgent& other);

    // ---- requests ----
    // Records `target` as the destination; false (nothing changes) for a point that is not finite or when the
    // world has no navigation system.
    bool setDestination(Vec3 target);
    // Forgets the destination and the path; the agent stops.
    void resetPath();
    // Stops at once (velocity 0) and stays until resume(); the path is kept.
    void stop() { setStopped(true); }
    void resume() { setStopped(false); }
    void setStopped(bool stopped);
    bool isStopped() const { return state_.stopped; }
    // Puts the object at the mesh point nearest to `position` (or at `position` itself, returning false, when no
    // mesh is near), at rest, and re-plans to the destination if there is one.
    bool warp(Vec3 position);

    // ---- state ----
    bool hasDestination() const { return state_.hasDestination; }
    // The requested destination; the object's position when there is none.
    Vec3 destination() const;
    bool pathPending() const { return state_.pending; }
    // A path exists (it is kept after arrival, until a new request or resetPath).
    bool hasPath() const { return !state_.corners.empty(); }
    NavPathStatus pathStatus() const { return state_.status; }
    const std::vector<Vec3>& pathCorners() const { return state_.corners; }
    // Along the path corners from the agent to the end of its path; 0 without a path. While a request is
    // pending: the straight-line distance to the new destination.
    float remainingDistance() const;
    // World velocity of the last step (0 at rest, stopped or disabled).
    Vec3 velocity() const { return state_.velocity; }
    // The corner the agent is heading for (its position when it has none left).
    Vec3 steeringTarget() const;
    // No destination, or the path walked to within stoppingDistance of its end (a partial path counts once the
    // closest reachable point is reached).
    bool hasArrived() const;
    // The object stands within (mesh agentRadius + radius) horizontally and `height` vertically of the mesh.
    bool isOnNavMesh() const;

    // ---- lifecycle ----
    void onCreated() override;
    void onDisable() override;

    static void reflect(ClassBuilder<NavMeshAgent>& c);

    // ---- authored fields (read every frame, so a change takes effect at once) ----
    float speed = 3.5f;             // top speed along the path, units per second
    float angularSpeed = 120.0f;    // turning toward the direction of motion, degrees per second
    float acceleration = 8.0f;      // speeding up and braking, units per second²; 0 never starts
    float stoppingDistance = 0.0f;  // comes to rest this far (along the path) before the end
    float radius = 0.5f;            // with height: how far off the mesh the object may stand and still be on it
    float height = 2.0f;
    bool updateRotation = true;     // turn the object (about world up) to face its motion; false: never rotated
    bool autoBraking = true;        // slow down to stop at the end; false: top speed until the stop point

private:
    friend class NavigationSystem;

    struct State {
        bool tracked = false;
        bool hasDestination = false;
        bool pending = false;
        bool stopped = false;
        bool positionKnown = false;
        bool missingSystemReported = false;
        Vec3 destination{0};
        Vec3 position{0};  // where the agent last put its object (or found it)
        NavPathStatus status = NavPathStatus::Complete;
        std::vector<Vec3> corners;
        std::size_t next = 0;  // index of the corner being walked to
        float speed = 0;
        Vec3 velocity{0};
    };

    NavigationSystem* navigation();
    const NavigationSystem* navigation() const;
    Vec3 positionExtents(const NavMeshSettings& settings) const;
    // Called by the navigation system.
    void plan(const NavMesh* mesh, const NavMeshSettings& settings);
    void advance(const NavMesh* mesh, const NavMeshSettings& settings, float dt);
    void markMeshChanged();

    State state_;
};

}  // namespace mg
