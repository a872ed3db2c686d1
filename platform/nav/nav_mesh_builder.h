#pragma once
// Builds a navigation mesh (one tile) from a triangle soup with Recast and Detour.
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_settings.h"

#include <memory>
#include <string>
#include <vector>

namespace mg {

struct NavMeshBuild {
    // Null when the build failed (see `error`) or when nothing in the geometry is walkable (error empty).
    std::shared_ptr<const NavMesh> mesh;
    std::string error;
    // What the build had to change to succeed (a coarser grid for a huge level), for the caller to log.
    std::vector<std::string> warnings;
};

// Walkable surfaces are the up-facing triangles no steeper than maxSlope with agentHeight of free space above;
// everything else (walls, undersides, obstacles) only blocks.
NavMeshBuild buildNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings);

// A mesh from tile data an earlier build made (NavMesh::tileData), as the disk cache keeps it. The data is
// copied; data Detour does not accept gives a null mesh and an error.
NavMeshBuild navMeshFromTileData(const unsigned char* data, int size, const NavMeshInfo& info);

}  // namespace mg
