// The finish line of a race: every car crossing it is named in the log; the rival crossing it fails the level, and
// every further crossing by the rival fails it again; the player's own car crossing it changes nothing.
#include "vehicle_fixture.h"

using namespace mg;
using namespace mg::vehicle_test;

namespace race_destination_test {

const Vec3 kFinish{0, 1, 14};

class RaceFinish : public VehicleLevel {
protected:
    void SetUp() override {
        VehicleLevel::SetUp();
        addToLevel(triggerObject("rd.finish", "Finish", kFinish, "RaceDestination", Json::object(), Vec3(8, 3, 1)));
        addToLevel(movingBody("rd.rival", "RivalCar", "Rival", Vec3(10, 1, 10)));
        loadAndStart();
    }
    void rivalCrosses() {
        moveTo("RivalCar", kFinish);
        moveTo("RivalCar", Vec3(10, 1, 10));
    }
};

TEST_F(RaceFinish, ThePlayersCarCrossingChangesNothing) {
    getIntoCar();
    keyDown("w");
    ASSERT_TRUE(until([&] { return logged("Car") == 1; }, 8)) << "the car crossed the finish";
    keyUp("w");
    letOutcomeShow();
    EXPECT_FALSE(lostPopup());
    EXPECT_EQ(momentAds(), 1u);
}

TEST_F(RaceFinish, TheRivalCrossingFailsTheLevel) {
    rivalCrosses();
    EXPECT_EQ(logged("RivalCar"), 1u);
    EXPECT_EQ(played("lose"), 1u);
    letOutcomeShow();
    EXPECT_TRUE(lostPopup());
    EXPECT_EQ(savedOpenLevel(), 3);
}

TEST_F(RaceFinish, EachFurtherRivalCrossingFailsAgain) {
    rivalCrosses();
    rivalCrosses();
    EXPECT_EQ(played("lose"), 2u);
    EXPECT_EQ(momentAds(), 3u) << "the start's and one per failure";
}

}  // namespace race_destination_test
