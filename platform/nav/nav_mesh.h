#pragma once
// A built navigation mesh and the path queries on it.
#include "platform/math/types.h"
#include "platform/nav/nav_geometry.h"

#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace mg {

enum class NavPathStatus {
    Complete = 0,  // the path ends at the destination
    Partial = 1,   // the destination cannot be reached; the path ends at the reachable point closest to it
    Invalid = 2,   // no path: the start or the destination is not near the mesh
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    // Straight-line corners from the start (on the mesh) to the end; empty when invalid.
    std::vector<Vec3> corners;

    float length() const;
};

struct NavMeshInfo {
    Aabb bounds;
    float cellSize = 0;  // the cell the mesh was built with (coarser than asked for a huge level)
    // Recast's height detail lies this far above the walked surface (one cell height); the queries take it off,
    // so that the points they give and take are on the surface.
    float surfaceOffset = 0;
    int polygonCount = 0;
    std::size_t triangleCount = 0;  // input triangles
};

class NavMesh {
public:
    struct DetourMeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct DetourQueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    using DetourMesh = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;
    using DetourQuery = std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter>;

    // The most corners a path query returns; a longer path is cut short (and reported partial).
    static constexpr int kMaxPathCorners = 512;

    // Takes a mesh made by buildNavMesh (nav_mesh_builder.h) and its initialised query.
    NavMesh(DetourMesh mesh, DetourQuery query, NavMeshInfo info);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshInfo& info() const { return info_; }
    // The Detour data of the mesh's one tile (what the disk cache saves); null and 0 when there is none.
    const unsigned char* tileData() const;
    int tileDataSize() const;

    // The closest point of the mesh inside the box of `halfExtents` around `point`.
    std::optional<Vec3> nearestPoint(Vec3 point, Vec3 halfExtents) const;
    // The start is looked up within `startExtents`, the destination within `endExtents`.
    NavPath findPath(Vec3 start, Vec3 end, Vec3 startExtents, Vec3 endExtents) const;
    // The same query writing its corners into `corners` (cleared first, empty when invalid). The query's working
    // buffers belong to the mesh and the corners' storage to the caller, so a caller that keeps its vector (an
    // agent re-planning) allocates nothing once the vector has held its longest path.
    NavPathStatus findPath(Vec3 start, Vec3 end, Vec3 startExtents, Vec3 endExtents, std::vector<Vec3>& corners) const;

private:
    Vec3 toMesh(Vec3 surface) const;
    Vec3 toSurface(Vec3 mesh) const;

    DetourMesh mesh_;
    DetourQuery query_;
    std::unique_ptr<dtQueryFilter> filter_;
    NavMeshInfo info_;
    // Scratch for the path query's polygon corridor and straight-path points, made once with the mesh.
    struct PathScratch;
    std::unique_ptr<PathScratch> scratch_;
};

}  // namespace mg
