// Every bundled level started in the window: once the player has pressed start, the 3D view around the HUD shows
// the level's place, drawn in more than one colour (floors, walls, people), not one flat clear colour.
#include "app/runner/script_player.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scratch_directory.h"
#include "window_test_support.h"

#include <fmt/format.h>
#include <unistd.h>

#include <map>

namespace mg::test {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(MG_SOURCE_DIR) / "content";

std::vector<int> bundledLevels() {
    std::vector<int> out;
    for (int n = 1; fs::exists(kContent / "levels" / fmt::format("level_{:02}.json", n)); ++n) out.push_back(n);
    return out;
}

class EveryLevelPicture : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { session.reset(); }
    const test_support::ScratchDirectory scratch{"level-picture"};
    const fs::path& dir = scratch.path();
    std::unique_ptr<GameSession> session;
};

TEST_P(EveryLevelPicture, TheThreeDimensionalViewShowsMoreThanOneColour) {
    MG_REQUIRE_DISPLAY();
    const int level = GetParam();
    const std::string root = fmt::format("Level{:02}", level);
    SessionOptions o;
    o.contentDir = kContent;
    o.dataDir = dir / "data";
    o.navMeshCacheDir = fs::path(MG_BINARY_DIR) / "navmesh-cache";
    o.firstScene = "Loading";
    o.levelForThisPlay = level;
    std::string error;
    session = GameSession::create(o, error);
    ASSERT_TRUE(session) << error;
    const std::string script = fmt::format(
        "until scene 1 5s\nuntil active {0}/PopCanvas/StartOK 30s\npress {0}/PopCanvas/StartOK\nwait 20 frames\n", root);
    auto parsed = parsePlayScript(script, root + ".play");
    ASSERT_TRUE(parsed.script) << parsed.errors.front();
    const ScriptOutcome outcome = ScriptPlayer(*session).play(*parsed.script);
    ASSERT_TRUE(outcome.ok) << outcome.failure;

    WindowOptions w;
    w.width = 1280;
    w.height = 720;
    w.paced = false;
    w.vsync = false;
    auto shot = shootWindow(*session, w, dir, 2, nullptr, fmt::format("level_{:02}.png", level));
    ASSERT_TRUE(shot);

    // Sample the picture on a grid, leaving out whatever the UI draws over; count the colours (in steps of 16 per
    // channel) of the rest.
    const std::vector<UiDrawItem> items = session->world().system<UiSystem>()->drawList();
    std::map<int, int> colours;
    int samples = 0;
    for (int y = 4; y < w.height; y += 12)
        for (int x = 4; x < w.width; x += 12) {
            const Vec2 p(static_cast<float>(x), static_cast<float>(y));
            bool covered = false;
            for (const UiDrawItem& item : items)
                if ((covered = item.color.a > 0.01f && withinCorners(item.corners, p))) break;
            if (covered) continue;
            const Rgb c = shot->at(p.x, p.y);
            ++colours[(c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16];
            ++samples;
        }
    ASSERT_GT(samples, 500) << root << ": the UI covers nearly all of the picture";
    int distinct = 0;
    for (const auto& [colour, n] : colours)
        if (n * 100 >= samples) ++distinct;  // a colour of at least 1 % of the view
    EXPECT_GE(distinct, 2) << root << ": the 3D view is one flat colour (" << samples << " samples)";
}

INSTANTIATE_TEST_SUITE_P(Bundled, EveryLevelPicture, ::testing::ValuesIn(bundledLevels()),
                         [](const auto& info) { return fmt::format("Level{:02}", info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryLevelPicture);

}  // namespace
}  // namespace mg::test
