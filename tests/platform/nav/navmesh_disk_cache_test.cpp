// Built navigation meshes are saved on disk under the key of their geometry and settings: another run with the
// same level takes the saved mesh instead of building, changed geometry builds anew, and a corrupt or
// unwritable cache only costs a build.
#include "nav_test_world.h"

#include "platform/nav/nav_mesh_disk_cache.h"
#include "tests/support/scratch_directory.h"

#include <filesystem>
#include <fstream>

using namespace mg;
using namespace mg::test;
namespace fs = std::filesystem;

namespace {

// A cache folder not made yet (the cache makes it), inside a scratch folder of its own.
class CacheDirectory {
public:
    const fs::path& path() const { return path_; }
    // The error_code overload turns a folder that does not exist yet into an empty range, so the
    // list comes back empty instead of the constructor of the iterator throwing.
    std::vector<fs::path> meshFiles() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(path_, ec))
            if (e.path().extension() == ".navmesh") out.push_back(e.path());
        return out;
    }

private:
    // Must stay declared above path_: members are initialised in declaration order, and path_ is
    // built from scratch_.path().
    test_support::ScratchDirectory scratch_{"navcache"};
    fs::path path_ = scratch_.path() / "cache";
};

// One run of a level: a floor with a wall across it, a walker asking for the way around.
class LevelRun {
public:
    // The floor's top lies at y = 0 (centre -0.5, height 1) and it spans -10 to 10 in x and z. The
    // wall is centred on z = 1, so the default length of 14 covers z from -6 to 8 and leaves a gap
    // at both ends. The parameter is the one thing a test varies to get other geometry.
    LevelRun(const fs::path& cacheDir, float wallLength = 14) {
        nav.setDiskCache(cacheDir);
        GameObject& floor = world.createObject("Floor");
        // The object stays inactive while its collider is filled in, so it becomes active with the
        // static flag and the size already set.
        floor.setActive(false);
        floor.setPosition(Vec3(0, -0.5f, 0));
        Collider& f = floor.addComponent<Collider>();
        f.isStatic = true;
        f.size = Vec3(20, 1, 20);
        floor.setActive(true);
        GameObject& wall = world.createObject("Wall");
        wall.setActive(false);
        wall.setPosition(Vec3(0, 1, 1));
        Collider& w = wall.addComponent<Collider>();
        w.isStatic = true;
        w.size = Vec3(1, 2, wallLength);
        wall.setActive(true);
    }
    // The two points lie on either side of the wall, so the straight line between them is blocked.
    // No test here steps the world: this query is what makes the system load or build its mesh.
    NavPath path() { return nav.calculatePath(Vec3(-5, 0, 0), Vec3(5, 0, 0)); }

    World world;
    // Refers to the system installed in world, so world has to be declared first and the reference
    // is good only as long as this run exists.
    NavigationSystem& nav = installNavigation(world);
};

class NavMeshDiskCacheTest : public ::testing::Test {
protected:
    CacheDirectory dir;
};

TEST_F(NavMeshDiskCacheTest, ASecondRunOfTheSameLevelTakesTheSavedMeshAndFindsTheSamePath) {
    LevelRun first(dir.path());
    const NavPath built = first.path();
    ASSERT_EQ(built.status, NavPathStatus::Complete);
    // A path of just two corners would be a straight line, and comparing such paths would say
    // little about whether the saved mesh is the same.
    ASSERT_GT(built.corners.size(), 2u) << "the path must go around the wall";
    EXPECT_EQ(first.nav.buildCount(), 1);
    ASSERT_EQ(dir.meshFiles().size(), 1u);

    // The second run has a world and a navigation system of its own. The directory is all it
    // shares with the first, so a build count of 0 can only come from the saved file.
    LevelRun second(dir.path());
    const NavPath loaded = second.path();
    EXPECT_EQ(second.nav.buildCount(), 0);
    EXPECT_EQ(second.nav.diskCache()->hits(), 1);
    ASSERT_EQ(loaded.status, NavPathStatus::Complete);
    ASSERT_EQ(loaded.corners.size(), built.corners.size());
    for (std::size_t i = 0; i < built.corners.size(); ++i) EXPECT_EQ(loaded.corners[i], built.corners[i]) << i;
    EXPECT_EQ(second.nav.mesh()->info().polygonCount, first.nav.mesh()->info().polygonCount);
    // Neither the miss of the first run nor the hit of the second is worth a message; only trouble
    // with the cache is logged.
    EXPECT_EQ(first.world.log().lines().size(), 0u);
    EXPECT_EQ(second.world.log().lines().size(), 0u);
}

TEST_F(NavMeshDiskCacheTest, ChangedGeometryOrSettingsBuildAgainUnderAnotherKey) {
    { LevelRun(dir.path()).path(); }
    // Two units more wall (z from -7 to 9) still leave a way around, but give other triangles and
    // so another key.
    LevelRun longerWall(dir.path(), 16);
    longerWall.path();
    EXPECT_EQ(longerWall.nav.buildCount(), 1);
    // The first mesh stays on disk beside the new one; a changed level does not overwrite it.
    EXPECT_EQ(dir.meshFiles().size(), 2u);

    // This run has the same wall length as the first one, so only the cell size can be the reason
    // for a build. The settings go in before the first query, which keeps the count at 1.
    LevelRun finerCells(dir.path());
    NavMeshSettings finer;
    finer.cellSize = 0.1f;
    ASSERT_TRUE(finerCells.nav.setSettings(finer));
    finerCells.path();
    EXPECT_EQ(finerCells.nav.buildCount(), 1);
    EXPECT_EQ(dir.meshFiles().size(), 3u);
}

TEST_F(NavMeshDiskCacheTest, ADamagedFileIsRebuiltLoggedOnceAndReplaced) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"a flipped byte in the mesh",
         [](const fs::path& f) {
             // Opening for both reading and writing keeps the contents; writing alone would
             // truncate the file.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // One byte near the end is overwritten and the length stays the same, so a size check
             // alone cannot notice this damage.
             io.seekp(static_cast<std::streamoff>(fs::file_size(f) - 10));
             io.put('\x5a');
         }},
        {"another program's file", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << std::string(4096, 'x'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the count of one file below is not upset by what the
        // earlier cases saved.
        CacheDirectory scratch;
        { LevelRun(scratch.path()).path(); }
        ASSERT_EQ(scratch.meshFiles().size(), 1u);
        const fs::path file = scratch.meshFiles()[0];
        c.damage(file);
        // This run has to go through the whole recovery: reject the file, build, log once and save
        // again.
        LevelRun damaged(scratch.path());
        EXPECT_EQ(damaged.path().status, NavPathStatus::Complete);
        EXPECT_EQ(damaged.nav.buildCount(), 1);
        EXPECT_EQ(damaged.world.log().count("navigation mesh cache"), 1u);
        // A third run is needed to see the replacement, because the damaged run would build and
        // answer correctly even if it saved nothing.
        LevelRun after(scratch.path());
        EXPECT_EQ(after.path().status, NavPathStatus::Complete);
        EXPECT_EQ(after.nav.buildCount(), 0) << "the rebuilt mesh replaced the damaged file";
    }
}

TEST_F(NavMeshDiskCacheTest, ACacheThatCannotBeWrittenOnlyCostsABuildAndIsLoggedOnce) {
    // A file where the directory should be: nothing can be created under it.
    std::ofstream(dir.path()) << "in the way";
    LevelRun run(dir.path() / "meshes");
    EXPECT_EQ(run.path().status, NavPathStatus::Complete);
    EXPECT_EQ(run.nav.buildCount(), 1);
    GameObject& crate = run.world.createObject("Crate");
    crate.setActive(false);
    // The crate stands in a corner of the floor, away from the walk. It is there only to change
    // the geometry, which forces a second build and with it a second failed save.
    crate.setPosition(Vec3(-8, 1, -8));
    Collider& c = crate.addComponent<Collider>();
    c.isStatic = true;
    c.size = Vec3(1, 2, 1);
    crate.setActive(true);
    EXPECT_EQ(run.path().status, NavPathStatus::Complete);
    EXPECT_EQ(run.nav.buildCount(), 2);
    // Two builds have failed to save by now, yet the message appears once.
    EXPECT_EQ(run.world.log().count("cannot be written"), 1u);
    std::error_code ec;
    fs::remove(dir.path(), ec);
}

TEST_F(NavMeshDiskCacheTest, TheKeyCoversEveryTriangleAndEveryBuildSetting) {
    NavGeometry g;
    g.addAabb({Vec3(0, 0, 0), Vec3(10, 1, 10)});
    const NavMeshSettings s;
    const std::uint64_t base = navMeshContentKey(g, s);
    // The key must depend on the content alone, or a later run could not find the file.
    EXPECT_EQ(navMeshContentKey(g, s), base);
    NavGeometry moved;
    moved.addAabb({Vec3(0, 0, 0), Vec3(10, 1, 10.01f)});
    EXPECT_NE(navMeshContentKey(moved, s), base);
    // One setting differs at a time, and the copy is reset from s in between, so each inequality
    // is due to that setting alone.
    NavMeshSettings other = s;
    other.agentRadius = 0.5f;
    EXPECT_NE(navMeshContentKey(g, other), base);
    other = s;
    // The limit on grid columns belongs in the key because it can make the build use coarser
    // cells, which gives another mesh for the same triangles.
    other.maxGridColumns = 5000;
    EXPECT_NE(navMeshContentKey(g, other), base);
}

}  // namespace
