// Calling the police on the follower: the call button near him, the siren, his run, the player's dance and the win
// nine seconds after the call, with the level timer stopped at three.
#include "props_fixture.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Plays out the police call as a timed sequence started by one button press. The fixture prepares
// what the sequence switches on and off, and the zone around the follower offers the button. The
// main test notes the frame of the call and checks each later stage against it, so the stages must
// be read in order.
class PoliceCall : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        setObjectives(Json::array({objective("Go", 60)}));
        // The time trial gives the level a running countdown; without it there would be no timer
        // for the call to stop.
        levelFields()["isTimeTrial"] = true;
        for (const char* id : {"siren", "pedorun", "moral"}) addToLevel(plainObject(id, id, false));
        addToLevel(plainObject("music", "music"));
        addToLevel(plainObject("pedosit", "pedosit"));
        addDoor("dancer", "Dancer", {}, {"SkiDanceLoop"});
        addToLevel(triggerObject("fo", "Follower", Vec3(6, 1, 0), "followeroff",
                 {{"policebtn", ref("police")},
                  {"policesoundobj", ref("siren")},
                  {"gameplaymusic", ref("music")},
                  {"pedosit", ref("pedosit")},
                  {"pedorun", ref("pedorun")},
                  {"myplayer", ref("dancer")},
                  {"moral", ref("moral")}}));
        addButton("police", "Police", "fo", "followeroff", "policesound", false);
    }
};

TEST_F(PoliceCall, TheButtonShowsOnlyWhileThePlayerIsNearTheFollower) {
    loadLevel();
    startPlay();
    // The tap must fail, because the button is not yet on show.
    EXPECT_FALSE(tap("HUD/Police"));
    putPlayer(Vec3(6, 1, 0), 3);
    EXPECT_TRUE(shown("HUD/Police"));
    putPlayer(Vec3(0, 1, 0), 3);
    EXPECT_FALSE(shown("HUD/Police"));
}

TEST_F(PoliceCall, TheCallEndsInAWinNineSecondsLaterWithTheTimerStoppedAtThree) {
    loadLevel();
    startPlay();
    putPlayer(Vec3(6, 1, 0), 3);
    ASSERT_TRUE(press("Police"));
    // Later stops count from this frame, not from one another: 180, 360 and 540 frames are 3, 6
    // and 9 seconds.
    const std::int64_t called = world.frameCount();
    EXPECT_FALSE(shown("music"));
    EXPECT_TRUE(shown("siren"));
    EXPECT_FALSE(shown("HUD/Police"));
    EXPECT_TRUE(level().UseTimer);
    stepTo(called + 180);
    EXPECT_FALSE(shown("pedosit"));
    EXPECT_TRUE(shown("pedorun"));
    EXPECT_FALSE(level().UseTimer);
    // Kept from the three-second mark and compared three seconds later, which catches a countdown
    // that goes on despite the cleared flag.
    const float timerAtStop = level().ObjectiveTimer;
    stepTo(called + 360);
    EXPECT_EQ(animState("Dancer"), "SkiDanceLoop");
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, timerAtStop) << "the countdown stood still";
    // Frame 539 is the last one before nine seconds; the single step after it pins the change to
    // frame 540.
    stepTo(called + 539);
    EXPECT_FALSE(shown("moral"));
    step();
    EXPECT_TRUE(shown("moral"));
    step(61);
    EXPECT_TRUE(wonPopup());
}

}  // namespace
