// Zones that brake cars by their physical drag: a braking zone (rigi: drag 20 for a second after each entry of the
// player's car), a release zone (rigizero: drag 0), a mud zone (cardrag: drag 10 that stays) and a hold when a
// scene part is created (carstop: drag 100 for `time` seconds, with or without its camera, then 0.05).
#include "vehicle_fixture.h"

#include "vehicles/rigi.h"

using namespace mg;
using namespace mg::vehicle_test;

namespace braking_zones_test {

const Vec3 kZone{0, 1, 14};
const Vec3 kBefore{0, 1, 2.5f};

// Each test calls addZone() before loadAndStart(), since the zone has to be in the level data when
// the scene is built. The zone then acts on the car's body, and drag() reads the result there.
class BrakingZones : public VehicleLevel {
protected:
    void addZone(const std::string& type, const Json& fields) {
        addToLevel(triggerObject("bz.zone", "Zone", kZone, type, fields, Vec3(8, 3, 2)));
    }
    // One pass of the car through the zone (put in, then back before it).
    void passThrough() {
        putCar(kZone);
        putCar(kBefore);
    }
    float drag() { return carBody().drag; }
};

TEST_F(BrakingZones, ABrakingZoneSlowsTheCarHardForASecond) {
    addZone("rigi", {{"rb", ref("car")}});
    loadAndStart();
    getIntoCar();
    keyDown("w");
    // Comparing floats exactly works here because the zone assigns 20 outright, and 20 has an
    // exact float value.
    ASSERT_TRUE(until([&] { return drag() == 20.0f; }, 8)) << "the car reached the zone";
    const std::int64_t entered = world.frameCount();
    const float speedIn = carSpeed();
    // Guards the ratio check below: a car that was barely moving would make a drop to 30%
    // meaningless.
    EXPECT_GT(speedIn, 5.0f);
    EXPECT_EQ(logged("jhsgdjh"), 1u);
    step(30);
    EXPECT_LT(carSpeed(), speedIn * 0.3f) << "full throttle does not hold against drag 20";
    ASSERT_TRUE(until([&] { return drag() == 0.0f; }, 1.2f));
    EXPECT_NEAR(static_cast<double>(world.frameCount() - entered) * kFrame, 1.0, 0.05);
    keyUp("w");
}

// Counted from the first pass, the second comes after about 26 frames, so the releases fall near
// frames 60 and 86. The check at frame 62 sees the first release, and the one at frame 92 sees the
// second.
TEST_F(BrakingZones, ASecondEntryBrakesAgainAndEachEntryHasItsOwnRelease) {
    addZone("rigi", {{"rb", ref("car")}});
    loadAndStart();
    passThrough();
    const std::int64_t first = world.frameCount();
    step(26);
    passThrough();
    EXPECT_FLOAT_EQ(drag(), 20.0f);
    EXPECT_EQ(logged("jhsgdjh"), 2u);
    stepTo(first + 62);
    EXPECT_FLOAT_EQ(drag(), 0.0f) << "the first entry's release";
    // Puts a drag of 5 on the car so that the second release has something to clear. With the drag
    // already at 0, that release would leave no trace.
    carBody().drag = 5;
    step(30);
    EXPECT_FLOAT_EQ(drag(), 0.0f) << "the second entry's release";
}

TEST_F(BrakingZones, OnlyThePlayersCarIsBraked) {
    addZone("rigi", {{"rb", ref("car")}});
    loadAndStart();
    walkPastCarTo(kZone);
    step();
    EXPECT_FLOAT_EQ(drag(), 0.0f);
    EXPECT_EQ(logged("jhsgdjh"), 0u);
}

TEST_F(BrakingZones, AReleaseZoneLetsABrakedCarRollFree) {
    addZone("rigizero", {{"rb", ref("car")}});
    loadAndStart();
    // The starting drag of 200 is set by hand, so a reading of 0 afterwards has to come from the
    // zone.
    carBody().drag = 200;
    passThrough();
    EXPECT_FLOAT_EQ(drag(), 0.0f);
}

TEST_F(BrakingZones, AMudZoneKeepsTheCarHeavyGoing) {
    addZone("cardrag", {{"car", ref("car")}});
    loadAndStart();
    getIntoCar();
    keyDown("w");
    ASSERT_TRUE(until([&] { return drag() == 10.0f; }, 8));
    // Two seconds is twice as long as a rigi zone holds its drag, so a timed release of that kind
    // would show here.
    step(120);
    EXPECT_FLOAT_EQ(drag(), 10.0f) << "the mud's drag stays";
    EXPECT_LT(carSpeed(), 1.0f) << "drag 10 holds the car below 1 unit/s at full throttle";
    keyUp("w");
}

TEST_F(BrakingZones, TheBrakeSettersAreFlagged) {
    addZone("rigi", {{"rb", ref("car")}});
    loadAndStart();
    EXPECT_TRUE(at("Zone").getComponent<rigi>()->a) << "set when created";
}

struct HoldCase {
    const char* what;
    bool withCamera;
    int seconds;
};

class CarHold : public VehicleLevel, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(CarHold, TheCarIsHeldForItsTimeThenReleased) {
    const HoldCase& c = GetParam();
    Json cam = plainObject("ch.cam", "HoldCamera", false);
    cam["components"] = {{{"type", "Camera"}}};
    addToLevel(cam);
    Json fields{{"car", ref("car")}, {"time", c.seconds}};
    // Without a camera the field is left out of the data altogether, so this case also covers an
    // unset reference.
    if (c.withCamera) fields["cam"] = ref("ch.cam");
    Json hold = plainObject("ch.hold", "Hold", false);
    hold["components"] = {{{"type", "carstop"}, {"fields", fields}}};
    addToLevel(hold);
    loadAndStart();
    // The hold was authored inactive, so its component starts at this call. That gives a known
    // frame to measure the hold from.
    at("Hold").setActive(true);
    const std::int64_t created = world.frameCount();
    EXPECT_FLOAT_EQ(carBody().drag, 100.0f);
    EXPECT_EQ(shown("HoldCamera"), c.withCamera);
    // Brackets the release to within a frame either side. For 2 seconds, the drag is still 100 at
    // frame 119 and must be 0.05 at frame 121; for 3 seconds the frames are 179 and 181.
    stepTo(created + 60 * c.seconds - 1);
    EXPECT_FLOAT_EQ(carBody().drag, 100.0f);
    step(2);
    EXPECT_FLOAT_EQ(carBody().drag, 0.05f);
    EXPECT_FALSE(shown("HoldCamera"));
}

INSTANTIATE_TEST_SUITE_P(Holds, CarHold,
                         ::testing::Values(HoldCase{"WithCamera", true, 2}, HoldCase{"WithoutCamera", false, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace braking_zones_test
