#pragma once
// NavMeshDiskCache: built navigation meshes kept on disk between runs, so that a level whose geometry was built
// once starts without a build.
//
// A mesh is filed under the content key of what it was built from (every input triangle and every build
// setting, see navMeshContentKey), so geometry that changes gets a new key and the old file is simply never
// read again. Each file holds a small header (format, key, mesh info, size, checksum) and the Detour tile data.
// The cache never stops the game: a missing, short, corrupt or foreign file is a miss (the mesh is rebuilt and
// the file rewritten), and a directory that cannot be written is logged once and then left alone.
#include "platform/core/log.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_settings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace mg {

// A 64-bit fingerprint of the geometry and the settings a mesh is built from.
std::uint64_t navMeshContentKey(const NavGeometry& geometry, const NavMeshSettings& settings);

class NavMeshDiskCache {
public:
    // Problems with the files are written to `log` (the world's that builds the meshes).
    NavMeshDiskCache(std::filesystem::path directory, Log& log);

    const std::filesystem::path& directory() const { return directory_; }
    std::filesystem::path fileFor(std::uint64_t key) const;

    // The mesh filed under `key`, or null when there is none that can be used (a bad file is logged once).
    std::shared_ptr<const NavMesh> load(std::uint64_t key);
    // Files `mesh` under `key`; false (logged once) when it cannot be written.
    bool store(std::uint64_t key, const NavMesh& mesh);

    int hits() const { return hits_; }
    int misses() const { return misses_; }

private:
    std::filesystem::path directory_;
    Log& log_;
    bool loggedReadProblem_ = false;
    bool loggedWriteProblem_ = false;
    int hits_ = 0;
    int misses_ = 0;
};

}  // namespace mg
