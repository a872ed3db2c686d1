// The finish zone wins the level for the player in the car and on foot, at every entry; a crate falling into the
// crate zone opens the fail popup at once (the HUD goes, the truck is braked), without the failure routine or an
// advertisement; nothing but a crate sets it off.
#include "vehicle_fixture.h"

using namespace mg;
using namespace mg::vehicle_test;

namespace finish_and_crate_test {

const Vec3 kFinish{0, 1, 14};
const Vec3 kDrop{-8, 1, 8};

class FinishZone : public VehicleLevel {
protected:
    void SetUp() override {
        VehicleLevel::SetUp();
        addToLevel(triggerObject("fz.finish", "Finish", kFinish, "goalcompl", {{"gm", ref("gmObj")}}, Vec3(8, 3, 2)));
        loadAndStart();
    }
};

TEST_F(FinishZone, DrivingThroughTheFinishWins) {
    getIntoCar();
    keyDown("w");
    ASSERT_TRUE(until([&] { return momentAds() == 2; }, 8)) << "the car reached the finish";
    keyUp("w");
    letOutcomeShow();
    EXPECT_TRUE(wonPopup());
    EXPECT_EQ(savedOpenLevel(), 4);
}

TEST_F(FinishZone, WalkingThroughTheFinishWinsToo) {
    walkPastCarTo(kFinish);
    step();
    EXPECT_EQ(momentAds(), 2u);
    letOutcomeShow();
    EXPECT_TRUE(wonPopup());
}

TEST_F(FinishZone, EveryEntryReportsTheWinAgain) {
    walkPastCarTo(kFinish);
    walkTo(Vec3(0, 1, 8));
    walkTo(kFinish);
    step();
    EXPECT_EQ(momentAds(), 3u);
}

class CrateZone : public VehicleLevel {
protected:
    void SetUp() override {
        VehicleLevel::SetUp();
        addToLevel(triggerObject("cz.zone", "Ground", kDrop, "truckload", {{"car", ref("car")}}, Vec3(4, 1, 4)));
        addToLevel(movingBody("cz.crate", "Load", "crate", Vec3(-8, 5, 8)));
        addToLevel(movingBody("cz.box", "Box", "Untagged", Vec3(-8, 5, 14)));
        loadAndStart();
    }
};

TEST_F(CrateZone, ACrateFallingOffOpensTheFailPopupAtOnce) {
    const std::size_t ads = momentAds();
    moveTo("Load", kDrop);
    EXPECT_TRUE(lostPopup());
    EXPECT_FALSE(canvasOn("HUD"));
    EXPECT_TRUE(canvasOn("PopCanvas"));
    EXPECT_FLOAT_EQ(carBody().drag, 10.0f);
    EXPECT_EQ(momentAds(), ads) << "no advertisement";
    EXPECT_EQ(played("lose"), 0u) << "no failure routine";
}

TEST_F(CrateZone, NothingButACrateSetsItOff) {
    walkTo(kDrop);
    putCar(kDrop + Vec3(0, 0, 3));
    moveTo("Box", kDrop);
    step(5);
    EXPECT_FALSE(lostPopup());
    EXPECT_TRUE(canvasOn("HUD"));
    EXPECT_FLOAT_EQ(carBody().drag, 0.0f);
}

}  // namespace finish_and_crate_test
