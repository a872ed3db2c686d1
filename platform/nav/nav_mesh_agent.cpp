/*
 * Moves an object along a path over the navigation mesh. A request only stores the destination and
 * sets the pending flag; plan later turns it into corners, and advance walks them by one time step
 * per call. Both compare against the last position the agent knows: when the object has strayed
 * from it, something else moved it, and the path is planned again from the new place. Code that
 * places the object on the agent's behalf must therefore update that position too, as warp does.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/nav/navigation_system.h"
#include "platform/nav/path_following.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

// A move of the object by more than this between two agent steps was made by someone else.
constexpr float kResyncDistance = 0.01f;
// A path's first corner (the agent's position put on the mesh) closer than this across is where the agent
// already stands: it walks straight to the next corner instead of first stepping onto the mesh.
constexpr float kStandingTolerance = 0.05f;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// state_ is left out on purpose and starts at its defaults, so the copy shares neither the path
// nor the tracked flag. A new authored field has to be added here by hand.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      height(other.height),
      updateRotation(other.updateRotation),
      autoBraking(other.autoBraking) {}

NavigationSystem* NavMeshAgent::navigation() { return world().system<NavigationSystem>(); }
const NavigationSystem* NavMeshAgent::navigation() const { return world().system<NavigationSystem>(); }

void NavMeshAgent::onCreated() {
    // Room for the longest path a query returns, taken once here, so that re-planning never allocates.
    state_.corners.reserve(NavMesh::kMaxPathCorners);
    if (NavigationSystem* nav = navigation())
        nav->track(*this);
    else
        log().error(describe() + ": the world has no navigation system; the agent will not move");
}

void NavMeshAgent::onDisable() {
    // Only the motion is cleared. The corners and destination stay, so an enabled agent goes on
    // along its path, speeding up from rest.
    state_.speed = 0;
    state_.velocity = Vec3(0);
}

bool NavMeshAgent::setDestination(Vec3 target) {
    if (!finite(target)) {
        log().error(describe() + ": destination is not a finite point; the request is ignored");
        return false;
    }
    NavigationSystem* nav = navigation();
    if (!nav) {
        // Logged once per agent, since a script may call this every frame.
        if (!state_.missingSystemReported)
            log().error(describe() + ": the world has no navigation system; setDestination does nothing");
        state_.missingSystemReported = true;
        return false;
    }
    nav->track(*this);
    state_.hasDestination = true;
    state_.destination = target;
    // The old corners stay in place until plan replaces them. A stopped agent accepts the request
    // but stays stopped until it is resumed.
    state_.pending = true;
    return true;
}

void NavMeshAgent::resetPath() {
    state_.hasDestination = false;
    state_.pending = false;
    state_.corners.clear();
    state_.next = 0;
    state_.status = NavPathStatus::Complete;
    state_.speed = 0;
    state_.velocity = Vec3(0);
}

void NavMeshAgent::setStopped(bool stopped) {
    state_.stopped = stopped;
    if (stopped) {
        // Resuming does not bring the old speed back; the agent accelerates from 0.
        state_.speed = 0;
        state_.velocity = Vec3(0);
    }
}

bool NavMeshAgent::warp(Vec3 position) {
    if (!finite(position)) {
        log().error(describe() + ": warp target is not a finite point; the agent stays");
        return false;
    }
    NavigationSystem* nav = navigation();
    std::optional<Vec3> onMesh;
    if (nav) {
        nav->track(*this);
        nav->refresh();
        if (const NavMesh* mesh = nav->mesh()) onMesh = mesh->nearestPoint(position, positionExtents(nav->settings()));
    }
    gameObject().setPosition(onMesh.value_or(position));
    // Read back from the object, so that the next advance compares with what the object really
    // reports and does not take the warp for a foreign move.
    state_.position = gameObject().position();
    state_.positionKnown = true;
    state_.speed = 0;
    state_.velocity = Vec3(0);
    // Planned at once instead of being left pending, so the old corners, which start elsewhere,
    // are never walked from the new place.
    if (nav && state_.hasDestination) plan(nav->mesh(), nav->settings());
    return onMesh.has_value();
}

Vec3 NavMeshAgent::destination() const {
    return state_.hasDestination ? state_.destination : gameObject().position();
}

float NavMeshAgent::remainingDistance() const {
    if (!state_.hasDestination) return 0;
    if (state_.pending) return glm::distance(gameObject().position(), state_.destination);
    return remainingPathLength(state_.corners, state_.next, state_.position);
}

Vec3 NavMeshAgent::steeringTarget() const {
    if (state_.next < state_.corners.size()) return state_.corners[state_.next];
    return gameObject().position();
}

bool NavMeshAgent::hasArrived() const {
    if (state_.pending) return false;
    if (!state_.hasDestination) return true;
    // A destination without corners means that no path was found. Its remaining distance is 0, so
    // without this test a failed request would count as arrived.
    if (state_.corners.empty()) return false;
    return remainingDistance() <= std::max(0.0f, stoppingDistance) + kPathArrivalTolerance;
}

bool NavMeshAgent::isOnNavMesh() const {
    const NavigationSystem* nav = navigation();
    const NavMesh* mesh = nav ? nav->mesh() : nullptr;
    return mesh && mesh->nearestPoint(gameObject().position(), positionExtents(nav->settings())).has_value();
}

// Half extents of the box in which the agent looks for the mesh. With agentRadius 0.4, radius 0.5,
// height 2 and cellHeight 0.2 it is (0.9, 2, 0.9). The lower limits keep the box from collapsing
// when the fields are 0 or negative.
Vec3 NavMeshAgent::positionExtents(const NavMeshSettings& settings) const {
    const float across = settings.agentRadius + std::max(0.0f, radius);
    return Vec3(std::max(across, 0.05f), std::max(height, settings.cellHeight * 2), std::max(across, 0.05f));
}

// Keeps the present corners and asks for a new plan; an agent without a destination has nothing to
// plan.
void NavMeshAgent::markMeshChanged() {
    if (state_.hasDestination) state_.pending = true;
}

void NavMeshAgent::plan(const NavMesh* mesh, const NavMeshSettings& settings) {
    // Cleared before the outcome is known, so a failed plan is not repeated by itself. It takes a
    // new request, a mesh change, a warp or a foreign move to plan again.
    state_.pending = false;
    state_.position = gameObject().position();
    state_.positionKnown = true;
    state_.corners.clear();
    state_.next = 0;
    if (!state_.hasDestination) return;
    if (!mesh) {
        state_.status = NavPathStatus::Invalid;
        return;
    }
    // Into the agent's own corner list: its storage is kept across re-plans.
    state_.status = mesh->findPath(state_.position, state_.destination, positionExtents(settings),
                                   settings.destinationSearchExtents, state_.corners);
    if (state_.corners.size() > 1) {
        const Vec3 across = state_.corners.front() - state_.position;
        // Height is ignored, because the object may stand above or below the mesh. A first corner
        // 0.03 away across and 0.2 lower is skipped. A lone corner is kept, so next stays a valid
        // index.
        if (glm::length(Vec2(across.x, across.z)) < kStandingTolerance) state_.next = 1;
    }
}

void NavMeshAgent::advance(const NavMesh* mesh, const NavMeshSettings& settings, float dt) {
    State& s = state_;
    const Vec3 now = gameObject().position();
    // The first step has nothing to compare with, so it adopts the object's place without counting
    // it as a move.
    if (!s.positionKnown) {
        s.position = now;
        s.positionKnown = true;
    } else if (glm::distance(now, s.position) > kResyncDistance) {
        // Moved by someone else: carry on from there (at the speed it had, so that a script nudging the object
        // every frame does not keep it from ever getting up to speed).
        if (s.hasDestination)
            plan(mesh, settings);
        else
            s.position = now;
    }
    // Reset before the early returns, so an agent that does not move in this step reports velocity
    // 0.
    s.velocity = Vec3(0);
    if (s.stopped || !s.hasDestination || s.corners.empty()) return;

    const PathFollowLimits limits{std::max(0.0f, speed), std::max(0.0f, acceleration), std::max(0.0f, stoppingDistance),
                                  autoBraking};
    const PathFollowStep step = followPath(s.corners, s.next, s.position, s.speed, limits, dt);
    s.speed = step.speed;
    if (step.position == s.position) return;
    s.velocity = (step.position - s.position) / dt;
    s.position = step.position;
    gameObject().setPosition(s.position);

    const Vec3 flat(s.velocity.x, 0, s.velocity.z);
    // Motion straight up or down has no heading, and normalizing a zero vector would give NaN. The
    // turn is limited per step: 120 degrees per second over 0.02 s allows 2.4 degrees.
    if (updateRotation && glm::length(flat) > 1e-4f) {
        const Quat facing = lookRotation(glm::normalize(flat), Vec3(0, 1, 0));
        gameObject().setRotation(rotateTowards(gameObject().rotation(), facing, std::max(0.0f, angularSpeed) * dt));
    }
}

// Registers the same fields the copy constructor takes over; the runtime state is not exposed.
void NavMeshAgent::reflect(ClassBuilder<NavMeshAgent>& c) {
    c.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .op("stop", &NavMeshAgent::stop)
        .op("resume", &NavMeshAgent::resume)
        .op("resetPath", &NavMeshAgent::resetPath);
}

}  // namespace mg
