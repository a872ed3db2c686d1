/*
 * Builds a navigation mesh from triangles, or restores one from saved tile data. Building runs the
 * Recast stages in a fixed order, each reading the result of the one before: voxels, filtered
 * spans, compact heightfield, regions, contours, polygons, height detail. The polygons are then
 * packed into a single Detour tile, and a query object is set up on it. Failures come back as an
 * error text; input that leaves nothing to walk on gives neither a mesh nor an error.
 */
#include "platform/nav/nav_mesh_builder.h"

#include "platform/core/log.h"

#include <DetourNavMesh.h>
#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <vector>

namespace mg {

namespace {

// Node pool of the path search. A search that uses it up ends with the best route found so far,
// reported as partial.
constexpr int kQueryNodes = 8192;
constexpr unsigned short kWalkableFlag = 1;

// Lets unique_ptr call Recast's own free function, so every early return in the build releases the
// stages made so far.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;

using Heightfield = RecastPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = RecastPtr<rcContourSet, rcFreeContourSet>;
using PolyMesh = RecastPtr<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

NavMeshBuild failure(std::string why) {
    NavMeshBuild b;
    b.error = "navigation mesh build failed: " + std::move(why);
    return b;
}

rcConfig configFor(const NavMeshSettings& s, float cellSize) {
    rcConfig cfg{};
    cfg.cs = cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.minRegionArea = static_cast<int>(std::lround(s.minRegionArea / (cfg.cs * cfg.cs)));
    cfg.mergeRegionArea = static_cast<int>(std::lround(s.mergeRegionArea / (cfg.cs * cfg.cs)));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    return cfg;
}

// "No height sampling" as Recast understands it is a sample distance of 0, but the installed Recast
// (1.5.1+git20210215) crashes in rcBuildPolyMeshDetail with 0. A distance beyond the level's size gives the
// same result: no sample fits on any edge or inside any polygon.
float detailSampleDistanceFor(float wanted, float cellSize, const Aabb& bounds) {
    if (wanted >= 0.9f * cellSize) return wanted;
    const Vec3 extent = bounds.max - bounds.min;
    // For a level of 100 x 10 x 60 this gives 201. The 1.0 keeps the distance well above 0 for a
    // tiny level.
    return 2 * std::max({extent.x, extent.y, extent.z, 1.0f}) + 1;
}

}  // namespace

namespace {

NavMeshBuild buildWithWarnings(const NavGeometry& geometry, const NavMeshSettings& settings,
                               std::vector<std::string>& warnings) {
    // Settings are checked first, so bad ones are reported even when there is no geometry.
    if (const std::string bad = validateNavMeshSettings(settings); !bad.empty()) return failure(bad);
    if (geometry.empty()) return {};

    const float* verts = geometry.vertices().data();
    const int vertCount = static_cast<int>(geometry.vertices().size() / 3);
    const int* tris = geometry.indices().data();
    const int triCount = static_cast<int>(geometry.triangleCount());
    const Aabb bounds = geometry.bounds();

    float cellSize = settings.cellSize;
    int width = 0, height = 0;
    rcCalcGridSize(&bounds.min.x, &bounds.max.x, cellSize, &width, &height);
    // Multiplied as doubles, because the product of two large grid sides can overflow an int.
    const double columns = static_cast<double>(width) * static_cast<double>(height);
    if (columns > settings.maxGridColumns) {
        // The column count falls with the square of the cell size, hence the root. A level 400
        // across at 0.2 has 2000 x 2000 columns; with a limit of 1,000,000 the cell becomes 0.2 *
        // 2 * 1.01 = 0.404 and the grid 990 x 990. The extra 1% makes up for rounding to whole
        // cells.
        cellSize = static_cast<float>(cellSize * std::sqrt(columns / settings.maxGridColumns) * 1.01);
        rcCalcGridSize(&bounds.min.x, &bounds.max.x, cellSize, &width, &height);
        warnings.push_back(fmt::format("navigation mesh: the level spans {:.0f} x {:.0f} m, too large for cells of {} m; "
                                 "built with cells of {:.3f} m",
                                 bounds.max.x - bounds.min.x, bounds.max.z - bounds.min.z, settings.cellSize,
                                 cellSize));
    }
    // Geometry with no extent along x or z, such as a single upright wall, covers no cells.
    if (width <= 0 || height <= 0) return {};

    rcConfig cfg = configFor(settings, cellSize);
    cfg.detailSampleDist = detailSampleDistanceFor(settings.detailSampleDistance, cellSize, bounds);
    cfg.width = width;
    cfg.height = height;
    rcVcopy(cfg.bmin, &bounds.min.x);
    rcVcopy(cfg.bmax, &bounds.max.x);

    rcContext ctx(false);
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return failure("out of memory for the voxel grid");
    // Recast only marks the triangles that are flat enough and face up, and leaves the other
    // entries alone, so they must start as not walkable. Those triangles are still voxelised and
    // act as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, tris, triCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, tris, areas.data(), triCount, *solid, cfg.walkableClimb))
        return failure("could not voxelise the geometry");
    // The order matters: this filter can make spans walkable, so that low steps can be climbed,
    // while the next two only take spans away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return failure("could not build the compact heightfield");
    // Later stages read only the compact form, so the voxel grid's memory is released early.
    solid.reset();
    // Shrinks the floor by the agent's radius, so a path can be followed by the agent's centre. It
    // has to come before the distance field and the regions, which are computed from what remains.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return failure("could not erode by agent radius");
    if (!rcBuildDistanceField(&ctx, *compact)) return failure("could not build the distance field");
    if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return failure("could not build regions");

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return failure("could not trace contours");
    PolyMesh polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
        return failure("could not build polygons");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return failure("could not build the height detail");
    // Detour refuses to pack a tile without polygons, so this case has to leave before that looks
    // like a failure.
    if (polys->npolys == 0) return {};
    // The default query filter passes only polygons with a flag set; without this, queries would
    // find nothing.
    for (int i = 0; i < polys->npolys; ++i)
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = kWalkableFlag;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike their counterparts in cfg, which count cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return failure(fmt::format("{} vertices do not fit one mesh tile; use a larger cellSize", polys->nverts));
    NavMesh::DetourMesh mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return failure("out of memory for the mesh");
    }
    // On success the mesh owns the data and frees it with its tile; on failure it is still ours to
    // free.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return failure("could not initialise the mesh");
    }
    NavMesh::DetourQuery query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return failure("could not set up path queries");

    NavMeshInfo info;
    info.bounds = bounds;
    info.cellSize = cfg.cs;
    // Must match the cell height the tile was built with, since the queries shift their points by
    // it.
    info.surfaceOffset = cfg.ch;
    info.polygonCount = polys->npolys;
    info.triangleCount = geometry.triangleCount();
    NavMeshBuild result;
    // Moving the pointers leaves the Detour mesh at its address, so the query's link to it stays
    // valid.
    result.mesh = std::make_shared<const NavMesh>(std::move(mesh), std::move(query), info);
    return result;
}

}  // namespace

// Warnings are collected outside the build, so they also reach the caller when it fails or returns
// no mesh.
NavMeshBuild buildNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings) {
    std::vector<std::string> warnings;
    NavMeshBuild build = buildWithWarnings(geometry, settings, warnings);
    build.warnings = std::move(warnings);
    return build;
}

// The mesh frees its tile through Detour's allocator, so it gets a copy made there, and the caller
// keeps its own buffer. `info` is taken as given; its surfaceOffset must be the one of the
// original build, or heights are off.
NavMeshBuild navMeshFromTileData(const unsigned char* data, int size, const NavMeshInfo& info) {
    if (!data || size <= 0) return failure("no mesh data");
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
    if (!copy) return failure("out of memory for the mesh");
    std::memcpy(copy, data, static_cast<std::size_t>(size));
    NavMesh::DetourMesh mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(copy);
        return failure("out of memory for the mesh");
    }
    // Detour checks the magic number and version in the tile header and rejects data that does not
    // match.
    if (dtStatusFailed(mesh->init(copy, size, DT_TILE_FREE_DATA))) {
        dtFree(copy);
        return failure("the mesh data is not a navigation tile of this build");
    }
    NavMesh::DetourQuery query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return failure("could not set up path queries");
    NavMeshBuild result;
    result.mesh = std::make_shared<const NavMesh>(std::move(mesh), std::move(query), info);
    return result;
}

}  // namespace mg
