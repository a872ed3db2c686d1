// The banana and ball pranks. A banana (a prop tagged "banana") reaching a passer-by trips them and wins the
// level: `ballcol` also stops the countdown, `ballroll` also shows the onlookers laughing, and both win again for
// every banana; `bannafall` goes off for the first banana only. Nothing but a banana sets them off. Beside the
// ball, the player plays the pushing pose while standing there.
#include "action_fixture.h"
#include "mission/level_manager.h"

namespace mg::action_test {
namespace banana_pranks_cases {

// Tests work by teleporting props between two points: kWalker is the centre of the prank's trigger
// zone, and kBananaStart lies 8 units along z from it. Moving a prop from one to the other is
// therefore one entry into the zone.
constexpr Vec3 kWalker{-6, 1, 0};
constexpr Vec3 kBananaStart{-6, 1, 8};

class BananaPrank : public ActionLevel {
protected:
    // Assembles and starts one level per test. Objectives and objects are written into the level
    // data first, because loadLevel() builds the scene from that data and startPlay() needs the
    // loaded scene.
    void build(const std::string& type, Json fields, bool timed = false) {
        if (timed) {
            setObjectives(Json::array({objective("Episode", 60)}));
            levelFields()["isTimeTrial"] = true;
        }
        addToLevel(animatedModel("ep.ped", "Walker", {"bana"}));
        addToLevel(plainObject("ep.laugh", "Laugh", false));
        addToLevel(cameraObject("ep.cam", "EventCam"));
        addToLevel(plainObject("ep.sound", "SuccessSound", false));
        // The two bananas and the stone wait side by side at x = -6, -4 and -8. They differ in
        // their tag, so the stone serves as the counterexample.
        addToLevel(taggedProp("ep.banana", "Banana", "banana", kBananaStart));
        addToLevel(taggedProp("ep.banana2", "Banana2", "banana", kBananaStart + Vec3(2, 0, 0)));
        addToLevel(taggedProp("ep.stone", "Stone", "Untagged", kBananaStart + Vec3(-2, 0, 0)));
        addToLevel(triggerObject("ep.zone", "PeelSpot", kWalker, type, std::move(fields)));
        loadLevel();
        startPlay();
    }
    // Moves a prop into the zone and straight out, so that the next throw counts as a new entry.
    // Every prop returns to kBananaStart, including those that began beside it.
    void throwBanana(const std::string& name) {
        moveProp(name, kWalker);
        moveProp(name, kBananaStart);
    }
};

TEST_F(BananaPrank, BallcolTripsThePasserByStopsTheCountdownAndWins) {
    build("ballcol", {{"ped", ref("ep.ped")}}, true);
    ASSERT_TRUE(level().UseTimer);
    // The count is taken after play has begun, so ads from the start of the level do not enter the
    // comparison.
    const std::size_t ads = momentAds();
    moveProp("Banana", kWalker);
    EXPECT_EQ(pose("Walker"), "bana");
    EXPECT_FALSE(level().UseTimer) << "the countdown stops";
    EXPECT_EQ(momentAds(), ads + 1);
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 61), 0);
    EXPECT_EQ(coins(), 150);
}

// The edge-case list: ballcol and ballroll report success again for every banana.
TEST_F(BananaPrank, BallcolWinsAgainForEveryBanana) {
    build("ballcol", {{"ped", ref("ep.ped")}});
    const std::size_t ads = momentAds();
    // Banana goes in twice with Banana2 between, so three wins show that a banana already used
    // counts again. The coins stay at 150 all the same.
    throwBanana("Banana");
    throwBanana("Banana2");
    throwBanana("Banana");
    EXPECT_EQ(momentAds(), ads + 3);
    EXPECT_EQ(coins(), 150) << "the progress credits the coins once";
}

TEST_F(BananaPrank, BallrollTripsThePasserByShowsTheLaughAndWinsForEveryBanana) {
    build("ballroll", {{"ped", ref("ep.ped")}, {"laugh", ref("ep.laugh")}, {"moral", nullptr}});
    const std::size_t ads = momentAds();
    throwBanana("Banana");
    EXPECT_EQ(pose("Walker"), "bana");
    EXPECT_TRUE(shown("Laugh"));
    EXPECT_EQ(momentAds(), ads + 1);
    throwBanana("Banana2");
    EXPECT_EQ(momentAds(), ads + 2);
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 61), 0);
}

// The player enters first, then the stone, and 120 more frames leave time for a delayed reaction
// to show.
TEST_F(BananaPrank, BallrollIgnoresThePlayerAndOtherProps) {
    build("ballroll", {{"ped", ref("ep.ped")}, {"laugh", ref("ep.laugh")}});
    const std::size_t ads = momentAds();
    walkTo(kWalker);
    throwBanana("Stone");
    step(120);
    EXPECT_EQ(pose("Walker"), "Rest");
    EXPECT_FALSE(shown("Laugh"));
    EXPECT_EQ(momentAds(), ads);
    EXPECT_FALSE(wonPopup());
}

TEST_F(BananaPrank, BannafallGoesOffForTheFirstBananaOnly) {
    build("bannafall", {{"myPlayer", ref("ep.ped")}, {"sucesssound", ref("ep.sound")}, {"evcam", ref("ep.cam")}});
    const std::size_t ads = momentAds();
    // The stone goes first to show that it does not use up the single trigger: the banana after it
    // must still work.
    throwBanana("Stone");
    EXPECT_FALSE(shown("EventCam"));
    throwBanana("Banana");
    EXPECT_EQ(pose("Walker"), "bana");
    EXPECT_TRUE(shown("EventCam"));
    EXPECT_TRUE(shown("SuccessSound"));
    EXPECT_EQ(momentAds(), ads + 1);
    // The camera is hidden by hand because the first banana left it on. Without this, the check
    // after the second banana could not tell a new trigger from the old one.
    at("EventCam").setActive(false);
    throwBanana("Banana2");
    EXPECT_FALSE(shown("EventCam")) << "a second banana changes nothing";
    EXPECT_EQ(momentAds(), ads + 1);
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 61), 0);
}

TEST_F(BananaPrank, BannafallAuthoredAsAlreadyTriggeredNeverGoesOff) {
    build("bannafall", {{"myPlayer", ref("ep.ped")}, {"sucesssound", ref("ep.sound")}, {"evcam", ref("ep.cam")}, {"a", true}});
    throwBanana("Banana");
    EXPECT_EQ(pose("Walker"), "Rest");
    EXPECT_FALSE(shown("EventCam"));
}

class BallPush : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        // The parameter goes into the animator's data before loading, so that the zone has a
        // pushball flag to set and pushingPose() has one to read.
        fieldsOf("playerModel", "Animator")["controller"]["parameters"].push_back({{"name", "pushball"}, {"type", "bool"}});
        addToLevel(triggerObject("ep.zone", "Ball", kWalker, "ballmove", {{"myplayer", ref("playerModel")}}));
        addToLevel(taggedProp("ep.stone", "Stone", "Untagged", kBananaStart));
        loadLevel();
        startPlay();
    }
    bool pushingPose() { return playerAnimator().getBool("pushball"); }
};

TEST_F(BallPush, ThePlayerPushesWhileStandingAtTheBallAndStopsWhenWalkingOff) {
    EXPECT_FALSE(pushingPose());
    walkTo(kWalker);
    EXPECT_TRUE(pushingPose());
    // Five units along z takes the player out of the volume, which must clear the flag again.
    walkTo(kWalker + Vec3(0, 0, 5));
    EXPECT_FALSE(pushingPose());
}

TEST_F(BallPush, AnotherPropAtTheBallDoesNotMakeThePlayerPush) {
    moveProp("Stone", kWalker);
    EXPECT_FALSE(pushingPose());
}

}  // namespace banana_pranks_cases
}  // namespace mg::action_test
