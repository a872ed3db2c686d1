/*
 * Checks how markers get onto a minimap and which of them blips() returns. Markers that exist
 * before the minimap are gathered when it starts, during a world step, and later ones join by
 * themselves. The map's list and its blips differ: hidden, dying or far markers can be in the list
 * without being shown. Blips need a player as their centre, so each test sets playerTransform.
 */
#include "package_test_support.h"
#include "platform/packages/minimap.h"
#include "platform/render/register_render.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

class MinimapTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorld(world);
    }
    MinimapMarker& marker(const std::string& name, Vec3 position) {
        GameObject& o = world.createObject(name);
        o.setPosition(position);
        return o.addComponent<MinimapMarker>();
    }
    // Keeps the order of blips(), so the comparisons check the order as well as the names.
    std::vector<std::string> shownNames(const Minimap& map) const {
        std::vector<std::string> names;
        for (const MinimapBlip& b : map.blips()) names.push_back(b.marker->gameObject().name());
        return names;
    }
    World world;
};

TEST_F(MinimapTest, MarkersJoinWhetherTheyComeBeforeOrAfterTheMinimap) {
    marker("early", {0, 0, 10});
    GameObject& hud = world.createObject("Minimap");
    Minimap& map = hud.addComponent<Minimap>();
    world.step(kFrame);  // the minimap starts and gathers what is there
    // No step follows before the checks, so a marker that comes after the start must be listed at
    // once.
    MinimapMarker& late = marker("late", {0, 0, 20});
    late.setEnabled(false);
    late.setEnabled(true);  // enabling twice lists it once
    GameObject& player = world.createObject("Player");
    map.playerTransform = &player;

    EXPECT_EQ(map.markers.size(), 2u);
    EXPECT_EQ(shownNames(map), (std::vector<std::string>{"early", "late"}));
}

TEST_F(MinimapTest, DestroyedMarkersAreDroppedAndHiddenOnesAreNotShown) {
    Minimap& map = world.createObject("Minimap").addComponent<Minimap>();
    GameObject& player = world.createObject("Player");
    map.playerTransform = &player;
    MinimapMarker& a = marker("a", {5, 0, 0});
    MinimapMarker& b = marker("b", {0, 0, 5});
    marker("c", {-5, 0, 0});
    world.step(kFrame);
    ASSERT_EQ(map.markers.size(), 3u);

    world.destroy(a.gameObject());
    EXPECT_EQ(shownNames(map), (std::vector<std::string>{"b", "c"}));  // going this frame: not drawn any more
    b.gameObject().setActive(false);
    world.step(kFrame);  // destroyed at the end of this frame
    world.step(kFrame);  // dropped by the next one
    // b is only inactive, so it stays in the list beside c but is not shown; a is gone from both.
    EXPECT_EQ(map.markers.size(), 2u);
    EXPECT_EQ(shownNames(map), std::vector<std::string>{"c"});
    EXPECT_EQ(world.errorCount(), 0u);

    world.destroy(player);
    world.step(kFrame);
    EXPECT_TRUE(map.blips().empty());  // no player: nothing to centre on
}

TEST_F(MinimapTest, MapTurnsWithThePlayerCamera) {
    Minimap& map = world.createObject("Minimap").addComponent<Minimap>();
    map.worldRadius = 20;
    GameObject& player = world.createObject("PlayerCamera");
    player.setPosition({10, 0, 10});
    player.setEulerAngles({0, 45, 0});
    GameObject& cameraObject = world.createObject("Camera", &player);
    cameraObject.setLocalEulerAngles({20, 45, 0});  // pitched down, 90 degrees of yaw in the world
    map.playerTransform = &player;
    map.playerCamera = &cameraObject.addComponent<Camera>();
    marker("east", {20, 0, 10});
    world.step(kFrame);

    EXPECT_NEAR(map.heading(), 90, 1e-3);
    ASSERT_EQ(map.blips().size(), 1u);
    EXPECT_NEAR(map.blips()[0].point.position.x, 0, 1e-4);  // facing east: the eastern marker is straight ahead
    // From (10, 10) to (20, 10) is 10 units east, and 10 / 20 = 0.5 of the radius. The camera's
    // pitch of 20 degrees must not change this, as only its yaw turns the map.
    EXPECT_NEAR(map.blips()[0].point.position.y, 0.5f, 1e-4);

    // playerCamera still refers to the destroyed camera; the heading must fall back to the
    // player's own 45 degrees without anyone clearing the field.
    world.destroy(cameraObject);
    world.step(kFrame);
    EXPECT_NEAR(map.heading(), 45, 1e-3);  // no camera: the transform's heading
    // Without rotation the heading is 0 whatever the player faces, which keeps north at the top.
    map.rotateWithPlayer = false;
    EXPECT_EQ(map.heading(), 0);
}

TEST_F(MinimapTest, FarMarkersArePinnedUnlessTheyAskToHide) {
    Minimap& map = world.createObject("Minimap").addComponent<Minimap>();
    map.worldRadius = 10;
    GameObject& player = world.createObject("Player");
    map.playerTransform = &player;
    // Both markers are 100 units away on a radius of 10. showWhenFar decides whether such a marker
    // is pinned to the rim or left out; the default is to pin it.
    marker("pinned", {0, 0, 100});
    marker("hidden", {0, 0, -100}).showWhenFar = false;
    world.step(kFrame);
    const auto blips = map.blips();
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_EQ(blips[0].marker->gameObject().name(), "pinned");
    EXPECT_TRUE(blips[0].point.pinned);
    EXPECT_NEAR(blips[0].point.position.y, 1, 1e-5);
}

}  // namespace
