/*
 * Stores built navigation meshes as files named by a hash of their input and reads them back.
 * navMeshContentKey turns geometry and settings into the key, and the caller passes that same key
 * to load and, after a miss and a build, to store. Each file is one FileHeader followed by the raw
 * tile bytes, and load checks the header and the checksum before it hands the bytes to
 * navMeshFromTileData. Failures come back as null or false, with one log line per kind for the
 * life of the cache object.
 */
#include "platform/nav/nav_mesh_disk_cache.h"

#include "platform/core/log.h"
#include "platform/nav/nav_mesh_builder.h"

#include <fmt/format.h>

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace mg {

namespace {

// Bumped whenever the file layout or what a build makes of the same input changes.
constexpr std::uint32_t kFormat = 1;
constexpr std::array<char, 8> kMagic = {'M', 'G', 'N', 'A', 'V', 'M', 'S', 'H'};
// A level's single tile is far smaller; a bigger size field means the file is not ours.
constexpr std::uint64_t kMaxTileBytes = 256u << 20;

// 64-bit FNV-1a: each byte is xored in before the multiply, so the result depends on byte order as
// well as content. Both the content key and the tile checksum use it, so changing it makes
// existing files miss.
class Fnv1a {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ull;
        }
    }
    // Hashes the object's raw memory, so T must be a plain value without padding bytes, whose
    // contents would be arbitrary.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    std::uint64_t result() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// Written and read as raw memory, so field order and sizes are the file layout, and a change to
// them needs a new kFormat. The two pad fields fill gaps the compiler would otherwise leave: key
// starts at byte 16 and triangleCount at byte 64, both multiples of 8.
struct FileHeader {
    std::array<char, 8> magic = kMagic;
    std::uint32_t format = kFormat;
    std::uint32_t pad = 0;
    std::uint64_t key = 0;
    float boundsMin[3] = {0, 0, 0};
    float boundsMax[3] = {0, 0, 0};
    float cellSize = 0;
    float surfaceOffset = 0;
    std::int32_t polygonCount = 0;
    std::uint32_t pad2 = 0;
    std::uint64_t triangleCount = 0;
    std::uint64_t tileBytes = 0;
    std::uint64_t checksum = 0;  // of the tile bytes
};

std::uint64_t checksumOf(const unsigned char* data, std::size_t n) {
    Fnv1a h;
    h.bytes(data, n);
    return h.result();
}

}  // namespace

std::uint64_t navMeshContentKey(const NavGeometry& geometry, const NavMeshSettings& s) {
    Fnv1a h;
    h.value(kFormat);
    // Copied into one float array so that only these values are hashed, not the whole struct. The
    // search extents, cache capacity and settle time are left out, so changing them keeps existing
    // files usable.
    const float numbers[] = {s.cellSize,      s.cellHeight,      s.agentRadius,          s.agentHeight,
                             s.maxClimb,      s.maxSlope,        s.minRegionArea,        s.mergeRegionArea,
                             s.maxEdgeLength, s.maxEdgeError,    s.detailSampleDistance, s.detailSampleMaxError};
    h.bytes(numbers, sizeof numbers);
    h.value(s.maxGridColumns);
    // Each count is hashed ahead of its array, so the split between vertices and indices is part
    // of the key.
    h.value(geometry.vertices().size());
    h.bytes(geometry.vertices().data(), geometry.vertices().size() * sizeof(float));
    h.value(geometry.indices().size());
    h.bytes(geometry.indices().data(), geometry.indices().size() * sizeof(int));
    return h.result();
}

NavMeshDiskCache::NavMeshDiskCache(std::filesystem::path directory, Log& log) : directory_(std::move(directory)), log_(log) {}

std::filesystem::path NavMeshDiskCache::fileFor(std::uint64_t key) const {
    // Zero-padded to 16 hex digits, so every key gives a name of the same length: key 255 becomes
    // 00000000000000ff.navmesh.
    return directory_ / fmt::format("{:016x}.navmesh", key);
}

std::shared_ptr<const NavMesh> NavMeshDiskCache::load(std::uint64_t key) {
    const std::filesystem::path path = fileFor(key);
    std::error_code ec;
    // A file that is not there is the normal first-run case: it counts as a miss but logs nothing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        ++misses_;
        return nullptr;
    }
    auto reject = [&](const std::string& why) -> std::shared_ptr<const NavMesh> {
        ++misses_;
        if (!loggedReadProblem_) {
            loggedReadProblem_ = true;
            log_.warning("navigation mesh cache " + path.string() + " " + why + "; the mesh is built again");
        }
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    FileHeader header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return reject("is too short");
    if (header.magic != kMagic || header.format != kFormat) return reject("is not a mesh of this build");
    if (header.key != key) return reject("was filed for other geometry");
    // Must come before the allocation below, which trusts this number. The upper limit of
    // 268435456 bytes also keeps the later cast of the size to int in range.
    if (header.tileBytes == 0 || header.tileBytes > kMaxTileBytes) return reject("has a bad size");
    std::vector<unsigned char> tile(static_cast<std::size_t>(header.tileBytes));
    if (!in.read(reinterpret_cast<char*>(tile.data()), static_cast<std::streamsize>(tile.size())))
        return reject("is cut short");
    if (checksumOf(tile.data(), tile.size()) != header.checksum) return reject("is corrupt");
    NavMeshInfo info;
    info.bounds.min = Vec3(header.boundsMin[0], header.boundsMin[1], header.boundsMin[2]);
    info.bounds.max = Vec3(header.boundsMax[0], header.boundsMax[1], header.boundsMax[2]);
    info.cellSize = header.cellSize;
    info.surfaceOffset = header.surfaceOffset;
    info.polygonCount = header.polygonCount;
    info.triangleCount = static_cast<std::size_t>(header.triangleCount);
    NavMeshBuild loaded = navMeshFromTileData(tile.data(), static_cast<int>(tile.size()), info);
    if (!loaded.mesh) return reject("cannot be used (" + loaded.error + ")");
    ++hits_;
    return loaded.mesh;
}

bool NavMeshDiskCache::store(std::uint64_t key, const NavMesh& mesh) {
    const unsigned char* data = mesh.tileData();
    const int size = mesh.tileDataSize();
    // A mesh without tile data has nothing to save, so this returns false without using up the
    // single write warning.
    if (!data || size <= 0) return false;
    auto fail = [&](const std::string& why) {
        if (!loggedWriteProblem_) {
            loggedWriteProblem_ = true;
            log_.warning("navigation mesh cache in " + directory_.string() + " cannot be written (" + why +
                         "); meshes are built each run");
        }
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) return fail(ec.message());
    FileHeader header;
    header.key = key;
    const NavMeshInfo& info = mesh.info();
    for (int i = 0; i < 3; ++i) {
        header.boundsMin[i] = info.bounds.min[i];
        header.boundsMax[i] = info.bounds.max[i];
    }
    header.cellSize = info.cellSize;
    header.surfaceOffset = info.surfaceOffset;
    header.polygonCount = info.polygonCount;
    header.triangleCount = info.triangleCount;
    header.tileBytes = static_cast<std::uint64_t>(size);
    header.checksum = checksumOf(data, static_cast<std::size_t>(size));
    // Written beside the final name and renamed over it, so a reader never sees half a file.
    const std::filesystem::path path = fileFor(key);
    std::filesystem::path partial = path;
    // The process id keeps two running processes that store the same key from writing into one
    // partial file.
    partial += fmt::format(".{}.partial", static_cast<long>(::getpid()));
    {
        // The inner scope closes the stream before the rename. The flush comes before the test so
        // that buffered bytes which fail to reach the file are noticed here.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(data), size);
        out.flush();
        if (!out) {
            std::filesystem::remove(partial, ec);
            return fail("writing " + partial.filename().string() + " failed");
        }
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return fail(ec.message());
    }
    return true;
}

}  // namespace mg
