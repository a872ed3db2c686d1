// Which camera renders when several are on, the main camera, the field of view, and the drunk view.
#include "media_fixture.h"

#include "platform/render/camera.h"
#include "platform/render/camera_image_effect.h"

using namespace mg;
using namespace mg::test;

namespace {

// Checks how a world picks its cameras and what it does with them. The fixture builds cameras at a
// chosen depth and asks activeCamera() for the one that renders: the greatest depth wins, and at
// equal depth the one switched on last. mainCamera() is asked separately, because it looks at the
// tag first. Later tests cover the limits on the field of view and the drunk view, which is set
// through the world and kept on a camera component. The last test uses worlds of its own to show
// that the enable order is counted per world.
class Cameras : public MediaTest {
protected:
    // The depth is set before the object is first activated. With `active` false the camera has
    // already been on once and is then switched off, so a later setActive(true) gives it a new
    // place in the enable order.
    Camera& camera(const std::string& name, float depth, bool active = true) {
        Camera& c = authored<Camera>(name, [&](Camera& cam) { cam.depth = depth; });
        if (!active) c.gameObject().setActive(false);
        return c;
    }
    // Gives a name instead of a pointer so that a failed comparison is readable; "(none)" stands
    // for a null result.
    std::string renders() const {
        const Camera* c = activeCamera(world);
        return c ? c->gameObject().name() : "(none)";
    }
};

// The player's camera stays on while an episode switches its own camera on.
struct PriorityCase {
    const char* label;
    // Compared with the player camera's depth of 0.
    float episodeDepth;
    bool episodeFirst;  // the episode camera was switched on before the player camera
    const char* renders;
};

class CameraPriority : public Cameras, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(CameraPriority, HighestDepthRendersAndTheLatestEnabledBreaksTies) {
    const PriorityCase& c = GetParam();
    // The episode camera is created first in each row but left off, so creation order stays fixed
    // and only the switching order varies. In the second row it comes on before the player camera,
    // both at depth 0, so the player camera is the later one and renders.
    Camera& episode = camera("EpisodeCamera", c.episodeDepth, false);
    if (c.episodeFirst) episode.gameObject().setActive(true);
    camera("PlayerCamera", 0);
    if (!c.episodeFirst) episode.gameObject().setActive(true);
    EXPECT_EQ(renders(), c.renders);
}

// The labels become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraPriority,
    ::testing::Values(PriorityCase{"SameDepthSwitchedOnLaterWins", 0, false, "EpisodeCamera"},
                      PriorityCase{"SameDepthSwitchedOnEarlierLoses", 0, true, "PlayerCamera"},
                      PriorityCase{"HigherDepthWinsWhenEarlier", 1, true, "EpisodeCamera"},
                      PriorityCase{"LowerDepthLosesWhenLater", -1, false, "PlayerCamera"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Cameras, SwitchingTheEpisodeCameraOffGivesTheViewBack) {
    camera("PlayerCamera", 0);
    Camera& episode = camera("EventCamera", 0);
    ASSERT_EQ(renders(), "EventCamera");
    episode.gameObject().setActive(false);
    EXPECT_EQ(renders(), "PlayerCamera");
    // Coming back on makes it the latest again, so it wins the tie at depth 0 a second time.
    episode.gameObject().setActive(true);
    EXPECT_EQ(renders(), "EventCamera");
    episode.setEnabled(false);
    EXPECT_EQ(renders(), "PlayerCamera") << "a disabled camera renders nothing either";
}

TEST_F(Cameras, ReenabledCameraCountsAsTheLatest) {
    Camera& player = camera("PlayerCamera", 0);
    camera("CutsceneCamera", 0);
    // Created first, the player camera would lose the tie; switching it off and on moves it behind
    // the cutscene camera in the enable order.
    player.gameObject().setActive(false);
    player.gameObject().setActive(true);
    EXPECT_EQ(renders(), "PlayerCamera");
}

TEST_F(Cameras, CameraUnderAnInactiveParentDoesNotRender) {
    GameObject& rig = world.createObject("Rig");
    camera("PlayerCamera", 0);
    authored<Camera>("RigCamera", [](Camera& c) { c.depth = 5; }, &rig);
    ASSERT_EQ(renders(), "RigCamera");
    // Only the parent is switched off. Depth 5 would still win if the camera's own active flag
    // were all that counted.
    rig.setActive(false);
    EXPECT_EQ(renders(), "PlayerCamera");
}

TEST_F(Cameras, NoCameraOnMeansNone) {
    Camera& c = camera("Only", 0);
    c.gameObject().setActive(false);
    EXPECT_EQ(activeCamera(world), nullptr);
    EXPECT_EQ(mainCamera(world), nullptr);
}

TEST_F(Cameras, MainCameraIsTheTaggedOneThatIsOnElseTheOneThatRenders) {
    Camera& tagged = camera("Main", 0);
    tagged.gameObject().setTag("MainCamera");
    Camera& overlay = camera("Overlay", 3);
    EXPECT_EQ(mainCamera(world), &tagged) << "the tag wins over depth";
    EXPECT_EQ(activeCamera(world), &overlay);
    // With both on, the two lookups disagree: the tag picks depth 0, rendering picks depth 3. Once
    // the tagged camera is off, mainCamera() falls back to the rendering one.
    tagged.gameObject().setActive(false);
    EXPECT_EQ(mainCamera(world), &overlay);
}

// ---- field of view ----

struct FovCase {
    float set;
    float reads;
};

TEST_F(Cameras, FieldOfViewIsKeptWithinOneAndOneHundredSeventyNineDegrees) {
    Camera& c = camera("Main", 0);
    EXPECT_FLOAT_EQ(c.fieldOfView(), 60);
    // Values beyond a limit land on it: 200 reads 179, and 0.5 and -30 read 1. The last row has to
    // stay 10, because the check after the loop expects that value to survive.
    const std::vector<FovCase> table = {{45, 45}, {200, 179}, {179, 179}, {0.5f, 1}, {-30, 1}, {10, 10}};
    for (const auto& row : table) {
        c.setFieldOfView(row.set);
        EXPECT_FLOAT_EQ(c.fieldOfView(), row.reads) << "set " << row.set;
    }
    // NaN compares false with both limits, so it needs a refusal of its own; the earlier value
    // stays.
    c.setFieldOfView(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(c.fieldOfView(), 10) << "a value that is not a number is refused";
    EXPECT_TRUE(world.log().contains("field of view nan refused"));
}

TEST_F(Cameras, AuthoredFieldOfViewOutOfRangeIsBroughtIntoRangeWhenCreated) {
    auto& o = world.createObject("Wide");
    o.setActive(false);
    auto& c = o.addComponent<Camera>();
    // The fields are read while the object is inactive and without the setter, so this covers the
    // path of authored data. The log names the authored 500, not the 179 it became.
    readFields(c, Json::parse(R"({"fieldOfView": 500, "depth": 2, "orthographic": false})"));
    o.setActive(true);
    EXPECT_FLOAT_EQ(c.fieldOfView(), 179);
    EXPECT_FLOAT_EQ(c.depth, 2);
    EXPECT_TRUE(world.log().contains("authored field of view 500 is outside [1, 179]"));
}

// ---- image effects ----

TEST_F(Cameras, DrunkViewGoesOnTheMainCameraAndOffEverywhere) {
    Camera& main = camera("Main", 0);
    main.gameObject().setTag("MainCamera");
    EXPECT_FALSE(drunkViewShown(world));
    ASSERT_TRUE(setDrunkView(world, true));
    ASSERT_NE(main.getComponent<CameraImageEffect>(), nullptr) << "the effect was added to the main camera";
    EXPECT_TRUE(main.getComponent<CameraImageEffect>()->drunkView);
    EXPECT_TRUE(drunkViewShown(world));
    // The only camera is off while the view is cleared, then comes back on before the last check,
    // so a flag that was merely hidden would show up.
    main.gameObject().setActive(false);
    EXPECT_TRUE(setDrunkView(world, false)) << "switching off reaches inactive cameras too";
    main.gameObject().setActive(true);
    EXPECT_FALSE(drunkViewShown(world));
}

TEST_F(Cameras, DrunkViewWithoutACameraIsRefused) {
    EXPECT_FALSE(setDrunkView(world, true));
    EXPECT_TRUE(world.log().contains("no camera is on"));
}

}  // namespace

namespace {

Camera& switchedOnCamera(World& world, const std::string& name) {
    return world.createObject(name).addComponent<Camera>();
}

TEST(CameraEnableOrder, CountsWithinItsOwnWorldWhateverOtherWorldsSwitchOn) {
    World first;
    Camera& firstPlayer = switchedOnCamera(first, "PlayerCamera");
    Camera& firstEpisode = switchedOnCamera(first, "EpisodeCamera");
    World busy;
    // Five cameras come on between the two worlds compared. A counter shared by the worlds would
    // put the second pair seven places after the first, and the equal orders below would fail.
    for (int i = 0; i < 5; ++i) switchedOnCamera(busy, "Camera" + std::to_string(i));
    World second;
    Camera& secondPlayer = switchedOnCamera(second, "PlayerCamera");
    Camera& secondEpisode = switchedOnCamera(second, "EpisodeCamera");
    EXPECT_EQ(firstPlayer.enabledOrder(), secondPlayer.enabledOrder());
    EXPECT_EQ(firstEpisode.enabledOrder(), secondEpisode.enabledOrder());
    EXPECT_GT(secondEpisode.enabledOrder(), secondPlayer.enabledOrder());
    EXPECT_EQ(activeCamera(second), &secondEpisode) << "the later of two at the same depth renders";
}

}  // namespace
