// The plain bar: each time the player walks into the volume it rises by 0.15 (nothing else counts); above 0.95 it
// only writes its debug line; stop() brakes its body with drag 20.
#include "vehicle_fixture.h"

#include "vehicles/carchase.h"

using namespace mg;
using namespace mg::vehicle_test;

namespace carchase_test {

const Vec3 kZone{6, 1, 0};

class PlainBar : public VehicleLevel {
protected:
    void SetUp() override {
        VehicleLevel::SetUp();
        addCanvas("pb.canvas", "BarCanvas", {barImage("pb.mask", "Mask")});
        addToLevel(triggerObject("pb.zone", "Zone", kZone, "carchase", {{"rb", ref("crate")}, {"Mask", ref("pb.mask")}}));
        loadAndStart();
    }
    void walkInAndOut() {
        walkTo(kZone);
        walkTo(Vec3(0, 1, 0));
    }
};

TEST_F(PlainBar, EachWalkInRaisesTheBar) {
    walkInAndOut();
    EXPECT_NEAR(fill("BarCanvas/Mask"), 0.15f + 0.02f / 100, 1e-5);
    walkInAndOut();
    EXPECT_NEAR(fill("BarCanvas/Mask"), 0.30f + 0.04f / 100, 1e-5);
}

TEST_F(PlainBar, TheCarDrivingInDoesNotCount) {
    putCar(kZone);
    EXPECT_FLOAT_EQ(fill("BarCanvas/Mask"), 0.0f);
}

TEST_F(PlainBar, AFullBarOnlyLogs) {
    EXPECT_EQ(logged("asdasd"), 0u);
    setFill("BarCanvas/Mask", 0.96f);
    step(3);
    EXPECT_EQ(logged("asdasd"), 3u);
    EXPECT_FALSE(wonPopup());
    EXPECT_FALSE(lostPopup());
}

TEST_F(PlainBar, StopBrakesItsBody) {
    at("Zone").getComponent<carchase>()->stop();
    EXPECT_FLOAT_EQ(at("Crate").getComponent<Rigidbody>()->drag, 20.0f);
}

}  // namespace carchase_test
