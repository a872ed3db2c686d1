/*
 * Answers point and path queries on a built Detour mesh. A query lifts its points from the walked
 * surface to the height of the mesh, lets Detour snap them to polygons, and lowers the results
 * again. A path takes two searches: first a corridor of polygons, then the straight-line corners
 * through it. Both write into scratch buffers the mesh owns, so although the methods are const,
 * two path queries must not run on one mesh at the same time.
 */
#include "platform/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace mg {

namespace {

// Size of the corridor buffer. A corridor cut off here no longer ends in the destination polygon,
// and findPath reports it as partial.
constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxCorners = NavMesh::kMaxPathCorners;

struct Point {
    float v[3];
    explicit Point(Vec3 p) : v{p.x, p.y, p.z} {}
    Point() : v{0, 0, 0} {}
    Vec3 vec() const { return Vec3(v[0], v[1], v[2]); }
};

}  // namespace

float NavPath::length() const {
    float total = 0;
    // Starts at the second corner, so an empty or one-corner path has length 0.
    for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

struct NavMesh::PathScratch {
    std::vector<dtPolyRef> polygons = std::vector<dtPolyRef>(kMaxPathPolygons);
    std::vector<float> points = std::vector<float>(3 * kMaxCorners);
};

void NavMesh::DetourMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMesh::DetourQueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

// The query keeps a raw pointer to the mesh. Members are destroyed in reverse order, so query_ has
// to stay declared after mesh_.
NavMesh::NavMesh(DetourMesh mesh, DetourQuery query, NavMeshInfo info)
    : mesh_(std::move(mesh)),
      query_(std::move(query)),
      filter_(std::make_unique<dtQueryFilter>()),
      info_(info),
      scratch_(std::make_unique<PathScratch>()) {}

NavMesh::~NavMesh() = default;

const unsigned char* NavMesh::tileData() const {
    // The const reference selects Detour's public getTile overload; the non-const one is private.
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getMaxTiles() > 0 ? mesh.getTile(0) : nullptr;
    return tile && tile->header ? tile->data : nullptr;
}

int NavMesh::tileDataSize() const {
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getMaxTiles() > 0 ? mesh.getTile(0) : nullptr;
    return tile && tile->header ? tile->dataSize : 0;
}

Vec3 NavMesh::toMesh(Vec3 surface) const { return surface + Vec3(0, info_.surfaceOffset, 0); }
Vec3 NavMesh::toSurface(Vec3 mesh) const { return mesh - Vec3(0, info_.surfaceOffset, 0); }

std::optional<Vec3> NavMesh::nearestPoint(Vec3 point, Vec3 halfExtents) const {
    const Point center(toMesh(point)), extents(halfExtents);
    Point nearest;
    dtPolyRef ref = 0;
    // Detour also reports success when the box holds no polygon; only the zero ref tells.
    if (dtStatusFailed(query_->findNearestPoly(center.v, extents.v, filter_.get(), &ref, nearest.v)) || ref == 0)
        return std::nullopt;
    return toSurface(nearest.vec());
}

NavPath NavMesh::findPath(Vec3 start, Vec3 end, Vec3 startExtents, Vec3 endExtents) const {
    NavPath path;
    path.status = findPath(start, end, startExtents, endExtents, path.corners);
    return path;
}

NavPathStatus NavMesh::findPath(Vec3 start, Vec3 end, Vec3 startExtents, Vec3 endExtents,
                                std::vector<Vec3>& corners) const {
    corners.clear();
    const Point from(toMesh(start)), to(toMesh(end)), fromBox(startExtents), toBox(endExtents);
    Point startPoint, endPoint;
    dtPolyRef startRef = 0, endRef = 0;
    if (dtStatusFailed(query_->findNearestPoly(from.v, fromBox.v, filter_.get(), &startRef, startPoint.v)) ||
        startRef == 0)
        return NavPathStatus::Invalid;
    if (dtStatusFailed(query_->findNearestPoly(to.v, toBox.v, filter_.get(), &endRef, endPoint.v)) || endRef == 0)
        return NavPathStatus::Invalid;

    dtPolyRef* polygons = scratch_->polygons.data();
    int polygonCount = 0;
    const dtStatus found = query_->findPath(startRef, endRef, startPoint.v, endPoint.v, filter_.get(), polygons,
                                            &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(found) || polygonCount == 0) return NavPathStatus::Invalid;
    // Detour flags a search that could not reach the end; comparing the last polygon also catches
    // a truncated corridor.
    bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || polygons[polygonCount - 1] != endRef;
    Point target = endPoint;
    // The corners must end inside the corridor, so the target becomes the point of its last
    // polygon closest to the destination.
    if (partial) query_->closestPointOnPoly(polygons[polygonCount - 1], endPoint.v, target.v, nullptr);

    float* points = scratch_->points.data();
    int cornerCount = 0;
    const dtStatus straight = query_->findStraightPath(startPoint.v, target.v, polygons, polygonCount, points,
                                                       nullptr, nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) return NavPathStatus::Invalid;
    // A path longer than the buffers is cut short: the agent walks the part it has.
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) partial = true;
    corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        corners.push_back(toSurface(Vec3(points[3 * i], points[3 * i + 1], points[3 * i + 2])));
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

}  // namespace mg
