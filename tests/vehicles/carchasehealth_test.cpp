// Smashing a car on foot: walking up to it takes the controls away and shows the smash set-up; each attack plays
// the player's attack and adds 0.5; the attack button hides for a second after each press; the second attack
// beats the car, which burns, the set-up and the episode's objects go off and the controls come back.
#include "vehicle_fixture.h"

using namespace mg;
using namespace mg::vehicle_test;

namespace carchasehealth_test {

const Vec3 kCar{6, 1, 0};

class CarSmash : public VehicleLevel {
protected:
    void SetUp() override {
        VehicleLevel::SetUp();
        playerModelTriggers({"attack"});
        addCanvas("cs.setup", "SmashSetup",
                  {barImage("cs.mask", "Mask"), buttonCalling("cs.attack", "Attack", "cs.zone", "smash")}, false);
        Json episode = plainObject("cs.sys", "SmashEpisode");
        episode["children"] = {plainObject("cs.fire", "Fire", false),
                               triggerObject("cs.zone", "ParkedCar", kCar, "carchasehealth",
                                             {{"gm", ref("gmObj")},
                                              {"player", ref("playerModel")},
                                              {"fire", ref("cs.fire")},
                                              {"chasecarsystem", ref("cs.setup")},
                                              {"sysobj", ref("cs.sys")},
                                              {"attackbtn", ref("cs.attack")},
                                              {"Mask", ref("cs.mask")}})};
        addToLevel(episode);
        loadAndStart();
    }
    float bar() { return fill("SmashSetup/Mask"); }
};

TEST_F(CarSmash, WalkingUpToTheCarTakesTheControlsAndShowsTheSetUp) {
    EXPECT_FLOAT_EQ(bar(), 0.01f);
    EXPECT_TRUE(controlsGiven());
    walkTo(kCar);
    step();
    EXPECT_TRUE(shown("SmashSetup"));
    EXPECT_FALSE(controlsGiven());
    EXPECT_FALSE(shown("HUD/PauseButton"));
}

TEST_F(CarSmash, AnAttackHidesTheButtonForASecond) {
    walkTo(kCar);
    ASSERT_TRUE(tap("SmashSetup/Attack"));
    EXPECT_EQ(logged("smash"), 1u);
    EXPECT_EQ(pose("Player/Model"), "attack");
    EXPECT_NEAR(bar(), 0.51f, 0.001f);
    EXPECT_FALSE(shown("SmashSetup/Attack"));
    EXPECT_FALSE(tap("SmashSetup/Attack")) << "a second press within the second is impossible";
    step(57);
    EXPECT_FALSE(shown("SmashSetup/Attack"));
    ASSERT_TRUE(until([&] { return shown("SmashSetup/Attack"); }, 0.1f));
    EXPECT_TRUE(shown("SmashEpisode")) << "one attack does not beat the car";
}

TEST_F(CarSmash, TheSecondAttackBeatsTheCarAndGivesTheControlsBack) {
    walkTo(kCar);
    ASSERT_TRUE(tap("SmashSetup/Attack"));
    ASSERT_TRUE(until([&] { return shown("SmashSetup/Attack"); }, 1.2f));
    EXPECT_FALSE(shown("SmashEpisode/Fire"));
    ASSERT_TRUE(tap("SmashSetup/Attack"));
    EXPECT_FLOAT_EQ(bar(), 1.0f);
    step();
    EXPECT_FALSE(shown("SmashSetup"));
    EXPECT_FALSE(shown("SmashEpisode")) << "sysobj goes off";
    EXPECT_TRUE(controlsGiven());
    EXPECT_TRUE(shown("HUD/PauseButton"));
    EXPECT_TRUE(find("SmashEpisode/Fire")->activeSelf()) << "the car burns";
}

TEST_F(CarSmash, TheCarDrivingPastTakesNoControls) {
    putCar(kCar, 3);
    EXPECT_FALSE(shown("SmashSetup"));
    EXPECT_TRUE(controlsGiven());
}

}  // namespace carchasehealth_test
