#pragma once
// How the navigation mesh is built from the level's static geometry, and how far queries search for it.
// Lengths are in world units (metres), angles in degrees.
#include "platform/math/types.h"

#include <cstddef>
#include <string>

namespace mg {

struct NavMeshSettings {
    // Voxel size of the build. A smaller cell follows edges more closely and builds slower (build time grows with
    // the square of 1 / cellSize).
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // The walkable area keeps this distance from walls and obstacles, so an agent's centre on the mesh never
    // puts its body inside them.
    float agentRadius = 0.4f;
    // Free height needed above a surface for it to be walkable.
    float agentHeight = 2.0f;
    // Highest step between surfaces an agent walks up or down.
    float maxClimb = 0.4f;
    // Steepest walkable surface.
    float maxSlope = 45.0f;
    // Isolated patches smaller than this (square metres) are dropped, e.g. the tops of small crates.
    float minRegionArea = 1.0f;
    // Patches smaller than this are merged into a neighbour when they touch one.
    float mergeRegionArea = 8.0f;
    // Longest polygon edge along walls; 0 = no limit.
    float maxEdgeLength = 12.0f;
    // How far (in cells) a simplified wall outline may stray from the voxel outline.
    float maxEdgeError = 1.3f;
    // Height sampling of the polygons: distance between samples (below 0.9 cellSize, e.g. 0: polygons only, for
    // flat levels) and the largest height error.
    float detailSampleDistance = 1.2f;
    float detailSampleMaxError = 0.1f;
    // Half extents of the box searched around a destination for the nearest point on the mesh. A destination
    // farther from the mesh than this gives an invalid path.
    Vec3 destinationSearchExtents{3.0f, 4.0f, 3.0f};
    // A level whose voxel grid would have more columns than this is built with a coarser cell (logged), so that
    // a huge level cannot stall the game or exhaust memory. The default is 200 x 200 m at 0.2 m cells.
    int maxGridColumns = 1'000'000;
    // Built meshes kept for geometry that becomes active again (a level root switched off and on).
    std::size_t cacheCapacity = 8;
    // A static collider that moves (a door swinging shut) changes the geometry every frame it moves. The frame
    // checks wait until the same colliders have stayed put this long (game seconds) before building, so a
    // moving door costs one build, not one per frame; agents keep the previous mesh meanwhile. Colliders
    // added, removed, enabled or disabled are built at once, and explicit queries never wait.
    float movingGeometrySettleSeconds = 0.25f;
};

// "" when the settings can be used; otherwise what is wrong with them.
std::string validateNavMeshSettings(const NavMeshSettings& settings);

}  // namespace mg
