// The start of a car chase: anything entering the start volume puts the opening shot's camera on; two seconds later
// the chase car comes on in place of its parked copy, drives its route, and the camera and the opening set-up go.
#include "vehicle_fixture.h"

using namespace mg;
using namespace mg::vehicle_test;

namespace chase_start_test {

const Vec3 kStart{0, 1, 8};

class ChaseStart : public VehicleLevel {
protected:
    void SetUp() override {
        VehicleLevel::SetUp();
        Json cam = plainObject("ch.cam", "OpeningShot", false);
        cam["components"] = {{{"type", "Camera"}, {"fields", {{"depth", 4}}}}};
        addToLevel(cam);
        addToLevel(plainObject("ch.sys", "OpeningSetUp"));
        addToLevel(plainObject("ch.parked", "ParkedChaseCar"));
        addToLevel(plainObject("ch.ai", "ChaseCar", false));
        addToLevel(triggerObject("ch.start", "ChaseStart", kStart, "CHARCHASEactive",
                                 {{"plocam", ref("ch.cam")}, {"plosys", ref("ch.sys")}, {"aicar", ref("ch.ai")}, {"dumaicar", ref("ch.parked")}},
                                 Vec3(6, 2, 2)));
        loadAndStart();
    }
};

TEST_F(ChaseStart, DrivingIntoTheStartShowsTheShotAndTwoSecondsLaterTheChaseCar) {
    getIntoCar();
    keyDown("w");
    ASSERT_TRUE(until([&] { return shown("OpeningShot"); }, 6));
    const std::int64_t shot = world.frameCount();
    keyUp("w");
    EXPECT_TRUE(shown("ParkedChaseCar"));
    EXPECT_FALSE(shown("ChaseCar"));
    ASSERT_TRUE(until([&] { return shown("ChaseCar"); }, 3));
    EXPECT_NEAR(static_cast<double>(world.frameCount() - shot) * kFrame, 2.0, 0.05);
    EXPECT_FALSE(shown("ParkedChaseCar"));
    EXPECT_FALSE(shown("OpeningShot"));
    EXPECT_FALSE(shown("OpeningSetUp"));
}

TEST_F(ChaseStart, ThePlayerOnFootStartsItToo) {
    walkPastCarTo(kStart);
    step();
    EXPECT_TRUE(shown("OpeningShot"));
    step(125);
    EXPECT_TRUE(shown("ChaseCar"));
}

}  // namespace chase_start_test
