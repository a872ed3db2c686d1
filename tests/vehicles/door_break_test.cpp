// Breaking doors: walking up to the door takes the controls away and shows the set-up; each press of the hit
// button plays the player's hit and raises the bar, with no cool-down; seven hits open a door (carhealthcom), 19
// blows a door prised with a crowbar (doorbreakcrowbarr); then the set-up goes off and the controls come back.
#include "vehicle_fixture.h"

using namespace mg;
using namespace mg::vehicle_test;

namespace door_break_test {

const Vec3 kDoor{6, 1, 0};

// Both door components take the same wiring under different field and operation names, so the
// names are test data and one set of tests serves both. perHit is the bar's gain for a press
// before the small frame-time share is added.
struct DoorCase {
    const char* type;
    const char* operation;
    const char* doorField;
    const char* setUpField;
    const char* episodeField;
    int hitsToOpen;
    float perHit;
};

// GoogleTest prints a parameter through this operator in its messages; without it a failing case
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const DoorCase& c) { return out << c.type; }

class DoorBreak : public VehicleLevel, public ::testing::WithParamInterface<DoorCase> {
protected:
    void SetUp() override {
        VehicleLevel::SetUp();
        const DoorCase& c = GetParam();
        playerModelTriggers({"hit"});
        addToLevel(animatedModel("db.door", "Door", {"open"}));
        addCanvas("db.setup", "BreakSetup",
                  {barImage("db.mask", "Mask"), buttonCalling("db.hit", "Hit", "db.zone", c.operation)}, false);
        Json episode = plainObject("db.sys", "DoorEpisode");
        Json fields{{"gm", ref("gmObj")},
                    {"player", ref("playerModel")},
                    {"Mask", ref("db.mask")},
                    {c.doorField, ref("db.door")},
                    {c.setUpField, ref("db.setup")},
                    {c.episodeField, ref("db.sys")}};
        // The zone is a child of the same episode object it is handed, so the object that goes off
        // when the door opens is the zone's own parent.
        episode["children"] = {triggerObject("db.zone", "DoorZone", kDoor, c.type, fields)};
        addToLevel(episode);
        loadAndStart();
        // The walk is part of the set-up: each test begins with the player at the door, the button
        // already on screen and no hit made.
        walkTo(kDoor);
        step();
    }
    float bar() { return fill("BreakSetup/Mask"); }
};

TEST_P(DoorBreak, WalkingUpToTheDoorShowsTheSetUpAndTakesTheControls) {
    EXPECT_TRUE(shown("BreakSetup"));
    EXPECT_FALSE(controlsGiven());
    EXPECT_FLOAT_EQ(bar(), 0.01f);
}

TEST_P(DoorBreak, TheDoorOpensAtTheExpectedHitAndTheControlsComeBack) {
    const DoorCase& c = GetParam();
    // Stops one press short. With 1/60 s frames, six hits of 0.15 bring the bar to about 0.911 and
    // eighteen of 0.05 to about 0.913, both under the 0.95 line; the next press passes it, by
    // reaching the cap of 1 or about 0.963.
    for (int i = 1; i < c.hitsToOpen; ++i) ASSERT_TRUE(tap("BreakSetup/Hit")) << "hit " << i;
    step();
    EXPECT_EQ(pose("Door"), "Rest") << "one hit short";
    EXPECT_EQ(pose("Player/Model"), "hit");
    EXPECT_TRUE(shown("BreakSetup"));
    ASSERT_TRUE(tap("BreakSetup/Hit"));
    step();
    EXPECT_EQ(pose("Door"), "open");
    EXPECT_FALSE(shown("BreakSetup"));
    EXPECT_FALSE(shown("DoorEpisode"));
    EXPECT_TRUE(controlsGiven());
}

TEST_P(DoorBreak, QuickHitsEachCount) {
    const DoorCase& c = GetParam();
    ASSERT_TRUE(tap("BreakSetup/Hit"));
    ASSERT_TRUE(tap("BreakSetup/Hit"));
    // The presses come with no step between them, so a cool-down would swallow the second. For the
    // 0.15 door the bar reads about 0.3103; the two frame-time shares add about 0.00033, far more
    // than the tolerance, so leaving them out would fail.
    EXPECT_NEAR(bar(), 0.01f + 2 * (c.perHit + kFrame / 100), 1e-5);
}

// The last argument names each case after its component type. GoogleTest needs these names to be
// unique and made of letters, digits or underscores, which a new row must respect.
INSTANTIATE_TEST_SUITE_P(Doors, DoorBreak,
                         ::testing::Values(DoorCase{"carhealthcom", "smashdoor", "dummdoor", "doorbreaksystem", "doorbreakobj", 7, 0.15f},
                                           DoorCase{"doorbreakcrowbarr", "smash", "dumdoor", "chasecarsystem", "sysobj", 19, 0.05f}),
                         [](const auto& info) { return std::string(info.param.type); });

class CrowbarDoor : public VehicleLevel {};

TEST_F(CrowbarDoor, EachBlowIsLoggedAndTheAttackButtonIsLeftAlone) {
    playerModelTriggers({"hit"});
    addToLevel(animatedModel("db.door", "Door", {"open"}));
    addCanvas("db.setup", "BreakSetup",
              {barImage("db.mask", "Mask"), buttonCalling("db.hit", "Hit", "db.zone", "smash"), buttonCalling("db.other", "Attack", "db.zone", "stop")},
              false);
    // Unlike the shared fixture, this level leaves sysobj unbound and puts the zone straight into
    // the level. The second button is both handed over as attackbtn and bound to stop on the same
    // zone.
    addToLevel(triggerObject("db.zone", "DoorZone", kDoor, "doorbreakcrowbarr",
                             {{"gm", ref("gmObj")}, {"player", ref("playerModel")}, {"Mask", ref("db.mask")}, {"dumdoor", ref("db.door")},
                              {"chasecarsystem", ref("db.setup")}, {"attackbtn", ref("db.other")}}));
    loadAndStart();
    walkTo(kDoor);
    step();
    ASSERT_TRUE(tap("BreakSetup/Hit"));
    ASSERT_TRUE(tap("BreakSetup/Hit"));
    EXPECT_EQ(logged("smash"), 2u);
    EXPECT_TRUE(shown("BreakSetup/Attack"));
    ASSERT_TRUE(tap("BreakSetup/Attack"));
    // Two blows give about 0.1103. The press on the other button came after them, so any gain or
    // reset by it would move the bar off this value.
    EXPECT_NEAR(fill("BreakSetup/Mask"), 0.01f + 2 * (0.05f + kFrame / 100), 1e-5) << "stop() does nothing";
}

}  // namespace door_break_test
