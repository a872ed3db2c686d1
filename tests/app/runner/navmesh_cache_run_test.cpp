// The game keeps the navigation meshes it builds: a level with walking guards builds its mesh in the first run
// and takes it from the data directory in the next, and plays the same either way.
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Standard output and errors are joined in `out`, so a test can look for warnings and the play log
// in one text.
struct GamePlay {
    int status = -1;
    std::string out;
};

// The scene and the 240 frames are fixed and `args` adds only the directories, so two runs can be
// compared by their output. Each run overwrites out.txt, which is why its text is read before
// returning.
GamePlay play(const std::string& args, const fs::path& dir) {
    const fs::path out = dir / "out.txt";
    const std::string cmd = std::string(MG_BINARY_DIR) + "/app/mission-game/mission-game --headless --content-dir " +
                            std::string(MG_SOURCE_DIR) + "/content --scene episode_survival --frames 240 " + args + " >" +
                            out.string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(out);
    std::ostringstream s;
    s << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, s.str()};
}

std::vector<fs::path> meshFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    // With an error code the iterator does not throw on a missing folder; the list is then empty
    // and the caller's check of its size fails instead.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".navmesh") out.push_back(e.path());
    return out;
}

class NavMeshCacheRun : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root / "data"); }
    test_support::ScratchDirectory scratch{"navmesh-run"};
    const fs::path root = scratch.path();
};

TEST_F(NavMeshCacheRun, TheMeshIsSavedInTheDataDirectoryAndTheNextRunPlaysTheSame) {
    const std::string args = "--data-dir " + (root / "data").string();
    const GamePlay first = play(args, root);
    ASSERT_EQ(first.status, 0) << first.out;
    const auto files = meshFiles(root / "data" / "navmesh-cache");
    ASSERT_EQ(files.size(), 1u);
    // Taken before the second run, so that a mesh written again would show as a later time.
    const auto written = fs::last_write_time(files[0]);
    const GamePlay second = play(args, root);
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(second.out, first.out) << "the play log and the final hash do not depend on where the mesh came from";
    EXPECT_EQ(fs::last_write_time(files[0]), written) << "a mesh taken from the cache is not written again";
}

TEST_F(NavMeshCacheRun, ACacheDirectoryThatCannotBeMadeOnlyCostsTheBuild) {
    // A path below a regular file cannot be created by any user, root included, so this blocks the
    // cache where permission bits might not.
    std::ofstream(root / "blocked") << "a file, not a directory";
    // The reference run, with a cache that works.
    const GamePlay cached = play("--data-dir " + (root / "data").string(), root);
    const GamePlay blocked = play("--data-dir " + (root / "data").string() + " --navmesh-cache " + (root / "blocked" / "meshes").string(), root);
    EXPECT_EQ(blocked.status, 0) << blocked.out;
    // Has to hold before the next line: substr throws when it is given npos as its start.
    ASSERT_NE(blocked.out.rfind("frames 240"), std::string::npos) << blocked.out;
    // The blocked run also prints a warning, so the full outputs differ. Only the text from the
    // last "frames 240" to the end is compared.
    EXPECT_EQ(blocked.out.substr(blocked.out.rfind("frames 240")), cached.out.substr(cached.out.rfind("frames 240")))
        << "the same play, the same final hash";
    const auto warned = blocked.out.find("cannot be written");
    ASSERT_NE(warned, std::string::npos) << "the player hears why meshes are rebuilt";
    // Searching from one character past the first match finds only a second warning.
    EXPECT_EQ(blocked.out.find("cannot be written", warned + 1), std::string::npos) << "and hears it once";
}

}  // namespace
