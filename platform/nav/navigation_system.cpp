/*
 * Keeps one current mesh in step with the static geometry and drives the agents over it. A scan
 * gives a signature, adopt compares it with the last one, and meshFor finds the mesh in memory,
 * then on disk, then by building. The frame checks go through refreshSettled, which may delay a
 * change, while explicit queries go through refresh, which does not. Agents plan and move on
 * whatever mesh_ holds after that.
 */
#include "platform/nav/navigation_system.h"

#include "platform/nav/nav_mesh_builder.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

namespace mg {

NavigationSystem::NavigationSystem(World& world, NavMeshSettings settings) : world_(world) {
    if (const std::string bad = validateNavMeshSettings(settings); !bad.empty()) {
        world_.log().error("navigation settings rejected (" + bad + "); the defaults are used");
        settings = {};
    }
    settings_ = settings;
}

bool NavigationSystem::setSettings(const NavMeshSettings& settings) {
    if (const std::string bad = validateNavMeshSettings(settings); !bad.empty()) {
        world_.log().error("navigation settings rejected (" + bad + "); the previous ones stay");
        return false;
    }
    settings_ = settings;
    // Cache entries are matched by geometry alone, not by settings, so meshes built with the old
    // settings have to be dropped here.
    invalidate();
    return true;
}

NavigationSystem::GeometryId NavigationSystem::addStaticGeometry(std::vector<Vec3> vertices) {
    if (vertices.empty() || vertices.size() % 3 != 0) {
        world_.log().error("navigation geometry rejected: " + std::to_string(vertices.size()) +
                           " vertices, expected three per triangle");
        return 0;
    }
    for (Vec3 v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            world_.log().error("navigation geometry rejected: a vertex is not a finite point");
            return 0;
        }
    // Ids start at 1 and are not reused, which leaves 0 free to mean rejection. No build happens
    // here; the next check sees the new id in the signature.
    const GeometryId id = nextExtraId_++;
    extras_.emplace_back(id, std::move(vertices));
    return id;
}

bool NavigationSystem::removeStaticGeometry(GeometryId id) {
    auto it = std::find_if(extras_.begin(), extras_.end(), [&](const auto& e) { return e.first == id; });
    if (it == extras_.end()) return false;
    extras_.erase(it);
    return true;
}

GeometrySignature NavigationSystem::currentSignature() const {
    GeometrySignature s = scanNavigationGeometry(world_, bounds_);
    // Only the id is mixed in, which is enough because a list never changes after it is added.
    // Summing makes the result independent of the order of the lists.
    for (const auto& extra : extras_) s.extras += mixBits(extra.first);
    return s;
}

NavGeometry NavigationSystem::gatherGeometry() const {
    NavGeometry geometry;
    forEachNavigationCollider(world_, [&](const Collider& c) { appendColliderGeometry(c, geometry); });
    for (const auto& extra : extras_) geometry.addTriangles(extra.second);
    return geometry;
}

std::shared_ptr<const NavMesh> NavigationSystem::meshFor(const GeometrySignature& signature) {
    if (signature.empty()) return nullptr;
    // A running counter instead of a clock: the entry with the smallest lastUse is the one unused
    // for longest.
    ++useCounter_;
    for (CacheEntry& entry : cache_)
        if (entry.signature == signature) {
            entry.lastUse = useCounter_;
            return entry.mesh;
        }
    const NavGeometry geometry = gatherGeometry();
    NavMeshBuild build;
    // The signature serves only the memory cache. The disk key is hashed from the gathered
    // triangles themselves, so it can match a file from an earlier run.
    const std::uint64_t key = diskCache_ ? navMeshContentKey(geometry, settings_) : 0;
    if (diskCache_) build.mesh = diskCache_->load(key);
    // Reached on a disk miss or without a disk cache. A disk hit skips the block, so it neither
    // raises builds_ nor writes the file again.
    if (!build.mesh) {
        ++builds_;
        build = buildNavMesh(geometry, settings_);
        for (const std::string& warning : build.warnings) world_.log().warning(warning);
        if (!build.error.empty()) world_.log().error(build.error);
        if (diskCache_ && build.mesh) diskCache_->store(key, *build.mesh);
    }
    // A failed build is cached too, so that broken geometry is not rebuilt every frame.
    if (settings_.cacheCapacity > 0) {
        // Makes room before adding, so the cache never exceeds its capacity: with capacity 8 and 8
        // entries, one goes and the new one takes its place. Capacity 0 keeps nothing in memory.
        if (cache_.size() >= settings_.cacheCapacity) {
            auto oldest = std::min_element(cache_.begin(), cache_.end(),
                                           [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
            cache_.erase(oldest);
        }
        cache_.push_back({signature, build.mesh, useCounter_});
    }
    return build.mesh;
}

void NavigationSystem::setDiskCache(const std::filesystem::path& directory) {
    if (directory.empty())
        diskCache_.reset();
    else
        diskCache_ = std::make_unique<NavMeshDiskCache>(directory, world_.log());
}

namespace {

// Compares only the fields that tell which colliders and extra lists are present. Signatures that
// differ but pass this test are treated as colliders that moved.
bool sameColliders(const GeometrySignature& a, const GeometrySignature& b) {
    return a.colliders == b.colliders && a.serialSum == b.serialSum && a.extras == b.extras;
}

}  // namespace

void NavigationSystem::refreshSettled() {
    const GeometrySignature now = currentSignature();
    const bool onlyMoved = signature_ && *signature_ != now && sameColliders(*signature_, now);
    if (onlyMoved && settings_.movingGeometrySettleSeconds > 0) {
        const double time = world_.time().time;
        // Any further movement gives another signature and restarts the clock. With a settle time
        // of 0.25, a door last seen moving at 10.0 is built at the first check from 10.25 on.
        if (!moving_ || moving_->signature != now) moving_ = MovingGeometry{now, time};
        if (time - moving_->since < settings_.movingGeometrySettleSeconds) {
            // The geometry has just been scanned, so afterUpdate need not scan again for the same
            // agents. signature_ stays old, which keeps the change visible to the next check.
            newAgents_ = false;
            return;
        }
    }
    adopt(now);
}

void NavigationSystem::refresh() { adopt(currentSignature()); }

void NavigationSystem::adopt(const GeometrySignature& now) {
    newAgents_ = false;
    moving_.reset();
    // Also covers a collider that moved and came back before it settled: the pending move is
    // dropped and nothing is built.
    if (signature_ && *signature_ == now) return;
    signature_ = now;
    mesh_ = meshFor(now);
    for (auto& ref : agents_)
        if (NavMeshAgent* agent = ref.get()) agent->markMeshChanged();
}

void NavigationSystem::invalidate() {
    cache_.clear();
    // Without a signature the next adopt cannot return early, so it fetches a mesh and notifies
    // the agents even if the geometry is the same. Until then mesh_ keeps the old mesh.
    signature_.reset();
    moving_.reset();
}

NavPath NavigationSystem::calculatePath(Vec3 from, Vec3 to) {
    refresh();
    if (!mesh_) return {};
    return mesh_->findPath(from, to, settings_.destinationSearchExtents, settings_.destinationSearchExtents);
}

std::optional<Vec3> NavigationSystem::samplePosition(Vec3 point, Vec3 halfExtents) {
    refresh();
    if (!mesh_) return std::nullopt;
    return mesh_->nearestPoint(point, halfExtents);
}

void NavigationSystem::track(NavMeshAgent& agent) {
    if (agent.state_.tracked) return;
    agent.state_.tracked = true;
    agents_.emplace_back(&agent);
    newAgents_ = true;
}

void NavigationSystem::dropGoneAgents() {
    // remove_if keeps the order of the remaining agents, and that order decides who is stepped
    // first.
    agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [](const auto& r) { return !r.get(); }),
                  agents_.end());
}

void NavigationSystem::planPending() {
    for (auto& ref : agents_) {
        NavMeshAgent* agent = ref.get();
        if (agent && agent->state_.pending && agent->isActiveAndEnabled()) agent->plan(mesh_.get(), settings_);
    }
}

void NavigationSystem::moveAgents(float dt) {
    // Stops on a zero step, such as a paused game, and on NaN as well.
    if (!(dt > 0)) return;
    for (auto& ref : agents_) {
        NavMeshAgent* agent = ref.get();
        if (agent && agent->isActiveAndEnabled()) agent->advance(mesh_.get(), settings_, dt);
    }
}

void NavigationSystem::beginFrame() {
    dropGoneAgents();
    // Without agents the frame pays for no scan; explicit queries still do their own.
    if (agents_.empty()) return;
    refreshSettled();
    planPending();
}

void NavigationSystem::afterUpdate() {
    if (agents_.empty()) return;
    // Agents that appeared during this frame may belong to a level root switched on just now.
    if (newAgents_) refreshSettled();
    // Runs before the move so that a destination set during this frame's update takes effect in
    // the same frame.
    planPending();
    moveAgents(world_.deltaTime());
}

void NavigationSystem::onSceneChanged() {
    // The new scene's colliders have new serials: no cached signature can match again.
    cache_.clear();
    moving_.reset();
    bounds_.clear();
}

NavigationSystem& installNavigation(World& world, NavMeshSettings settings) {
    if (NavigationSystem* existing = world.system<NavigationSystem>()) return *existing;
    return world.addSystem<NavigationSystem>(world, settings);
}

}  // namespace mg
