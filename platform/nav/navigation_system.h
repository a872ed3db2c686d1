#pragma once
// NavigationSystem: keeps the navigation mesh of the active level's static geometry and steps the agents.
//
// The mesh follows the geometry lazily. While agents exist, each frame starts with a scan of the active objects
// for static colliders (inactive level roots are skipped whole) that yields a signature of the set; when the
// signature differs from the last one, the mesh for the new set is taken from a small cache of earlier builds
// or built. Re-activating a level root whose geometry was built before therefore costs no build. With a disk
// cache (setDiskCache), a build first looks for the mesh of the same triangles and settings saved by an earlier
// run, and saves what it builds.
// Frame: beginFrame checks the geometry and computes pending paths; afterUpdate (after every update call)
// computes the paths requested during update and moves the agents by the scaled frame time.
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_disk_cache.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/nav/static_geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace mg {

class NavigationSystem : public WorldSystem {
public:
    using GeometryId = std::uint64_t;

    explicit NavigationSystem(World& world, NavMeshSettings settings = {});

    const NavMeshSettings& settings() const { return settings_; }
    // Invalid settings are refused with a log line and the old ones stay. New settings drop the cache; the mesh
    // is rebuilt at the next check.
    bool setSettings(const NavMeshSettings& settings);

    // Extra static triangles (three world-space vertices each) that count like collider geometry. Returns an id
    // for removal, or 0 (nothing added, logged) for an empty list, a count that is not a multiple of three or a
    // vertex that is not finite.
    GeometryId addStaticGeometry(std::vector<Vec3> triangleVertices);
    bool removeStaticGeometry(GeometryId id);

    // Checks the geometry now and switches to its mesh (from the cache or built).
    void refresh();
    // Forgets every built mesh: the next check builds again (after a static collider's shape was edited in a
    // way its bounds do not show, e.g. new mesh vertices).
    void invalidate();
    // The mesh as of the last check; null when there is no walkable geometry.
    const NavMesh* mesh() const { return mesh_.get(); }
    // Meshes are looked up in and saved to `directory` (created when first written); an empty path turns the
    // disk cache off.
    void setDiskCache(const std::filesystem::path& directory);
    const NavMeshDiskCache* diskCache() const { return diskCache_.get(); }
    // Builds done so far (cache hits, from memory or disk, and empty geometry are not builds).
    int buildCount() const { return builds_; }
    std::size_t cachedMeshCount() const { return cache_.size(); }

    // Queries that check the geometry first (one scan of the active objects).
    NavPath calculatePath(Vec3 from, Vec3 to);
    std::optional<Vec3> samplePosition(Vec3 point, Vec3 halfExtents);

    // ---- WorldSystem ----
    void beginFrame() override;
    void afterUpdate() override;
    void onSceneChanged() override;

    // Agents register themselves when created or first asked to move.
    void track(NavMeshAgent& agent);

private:
    struct CacheEntry {
        GeometrySignature signature;
        std::shared_ptr<const NavMesh> mesh;
        std::uint64_t lastUse = 0;
    };

    // The frame checks' form of refresh(): geometry whose colliders only moved is built once it settles.
    void refreshSettled();
    // Makes the mesh the one of `now` (scanned by the caller), telling the agents when it changes.
    void adopt(const GeometrySignature& now);
    GeometrySignature currentSignature() const;
    NavGeometry gatherGeometry() const;
    std::shared_ptr<const NavMesh> meshFor(const GeometrySignature& signature);
    void dropGoneAgents();
    void planPending();
    void moveAgents(float dt);

    World& world_;
    NavMeshSettings settings_;
    std::vector<std::pair<GeometryId, std::vector<Vec3>>> extras_;
    GeometryId nextExtraId_ = 1;

    std::optional<GeometrySignature> signature_;  // of the geometry the current mesh was made from
    struct MovingGeometry {
        GeometrySignature signature;
        double since = 0;  // game time it was first seen
    };
    std::optional<MovingGeometry> moving_;  // moved colliders seen by the frame checks, not built yet
    mutable ColliderBoundsMemo bounds_;           // what the geometry check saw of each collider last time
    std::shared_ptr<const NavMesh> mesh_;
    std::vector<CacheEntry> cache_;
    std::uint64_t useCounter_ = 0;
    int builds_ = 0;
    std::unique_ptr<NavMeshDiskCache> diskCache_;

    std::vector<Ref<NavMeshAgent>> agents_;  // in the order they registered: the order they are stepped
    bool newAgents_ = false;                 // agents registered since the last geometry check
};

// Adds the navigation system to `world`, or returns the one it already has (unchanged).
NavigationSystem& installNavigation(World& world, NavMeshSettings settings = {});

}  // namespace mg
