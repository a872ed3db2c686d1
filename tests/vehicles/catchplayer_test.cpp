// The survival chase: the health bar and the time text come on, the pause button goes; each touch of the chaser
// takes 0.2 off; the fifth touch empties the bar and loses the level, once; surviving the countdown wins it, with
// the event camera on, the bar refilled, the win sound once and the time text at 0.00. The chase has one outcome.
#include "vehicle_fixture.h"

#include "vehicles/catchplayer.h"

using namespace mg;
using namespace mg::vehicle_test;

namespace catchplayer_test {

// A parking place clear of the player, where the chaser waits between touches.
const Vec3 kAway{12, 1, 12};

// The chaser carries the `catchplayer` component, which drives the health bar, the time text and
// the outcome together. Tests cause touches by moving the chaser, not the player, and read the
// results from the canvas.
class SurvivalChase : public VehicleLevel {
protected:
    void SetUp() override {
        VehicleLevel::SetUp();
        addCanvas("sc.canvas", "ChaseCanvas",
                  {Json{{"id", "sc.bar"}, {"name", "HealthPanel"}, {"active", false}, {"children", {barImage("sc.mask", "Health")}}},
                   Json{{"id", "sc.timePanel"}, {"name", "TimePanel"}, {"active", false}, {"children", {textObject("sc.time", "Time")}}}});
        addToLevel(plainObject("sc.moral", "Moral", false));
        Json chaser = triggerObject("sc.chaser", "Chaser", kAway, "catchplayer",
                                    {{"timeRemaining", 10},
                                     {"timeText", ref("sc.time")},
                                     {"Mask", ref("sc.mask")},
                                     {"AM", ref("audio")},
                                     {"progresBarr", ref("sc.bar")},
                                     {"moral", ref("sc.moral")},
                                     {"timeeText", ref("sc.timePanel")}},
                                    Vec3(1, 2, 1));
        // Kept inactive through loading so that the ten seconds begin when SetUp() activates it,
        // not while the level is starting.
        chaser["active"] = false;
        addToLevel(chaser);
        loadAndStart();
        at("Chaser").setActive(true);
        // Taken before the first step, so that the countdown test can measure from the activation
        // itself.
        activated = world.frameCount();
        step();
    }
    std::int64_t activated = 0;
    float health() { return fill("ChaseCanvas/HealthPanel/Health"); }
    std::string timeShown() { return text("ChaseCanvas/TimePanel/Time"); }
    // The chaser runs into the player and away again.
    void catchOnce() {
        // Goes to wherever the player is now, then away again, so that each call makes one fresh
        // entry.
        moveTo("Chaser", player().position());
        moveTo("Chaser", kAway);
    }
    catchplayer& chase() { return *at("Chaser").getComponent<catchplayer>(); }
};

TEST_F(SurvivalChase, TheChaseShowsItsBarAndTimeAndTakesThePauseButton) {
    EXPECT_TRUE(shown("ChaseCanvas/HealthPanel"));
    EXPECT_TRUE(shown("ChaseCanvas/TimePanel"));
    EXPECT_FALSE(shown("HUD/PauseButton"));
    EXPECT_FLOAT_EQ(health(), 1.0f);
    EXPECT_TRUE(chase().timerIsRunning);
    step();
    // Two decimals below ten make four characters, as in 9.95. A countdown still at 10.00 would
    // have five.
    EXPECT_EQ(timeShown().size(), 4u) << timeShown();
    EXPECT_EQ(timeShown().substr(0, 2), "9.");
}

TEST_F(SurvivalChase, EachTouchTakesAFifthOfTheBar) {
    catchOnce();
    // The tolerance is finer than the extra 0.0002, so that small part of each touch is checked
    // too: the bar goes from 1 to 0.7998 and then to 0.5996.
    EXPECT_NEAR(health(), 0.8f - 0.02f / 100, 1e-5);
    catchOnce();
    EXPECT_NEAR(health(), 0.6f - 0.04f / 100, 1e-5);
}

TEST_F(SurvivalChase, FiveTouchesLoseTheLevelOnce) {
    // Four touches take 0.8008 and leave about 0.1992, so the level is not lost yet. A fifth would
    // go to -0.001, but the bar must read exactly 0.
    for (int i = 0; i < 4; ++i) catchOnce();
    step(5);
    EXPECT_EQ(momentAds(), 1u) << "only the start's";
    catchOnce();
    EXPECT_FLOAT_EQ(health(), 0.0f);
    // Five seconds with an empty bar would let a loss reported on every frame push the ad count
    // past 2.
    step(300);
    EXPECT_TRUE(lostPopup());
    EXPECT_EQ(momentAds(), 2u) << "the empty bar reports the loss once, though it stays empty";
    EXPECT_EQ(savedOpenLevel(), 3);
}

TEST_F(SurvivalChase, CaughtBeforeTheEndTheCountdownNoLongerWins) {
    for (int i = 0; i < 5; ++i) catchOnce();
    // Twelve seconds outlast the ten-second countdown, so a win still pending would have come by
    // now.
    step(12 * 60);
    EXPECT_FALSE(wonPopup());
    EXPECT_FALSE(shown("Moral"));
    EXPECT_EQ(savedOpenLevel(), 3) << "a lost chase unlocks nothing";
    EXPECT_EQ(logged("Time has run out!"), 0u);
}

TEST_F(SurvivalChase, SurvivingTheCountdownWins) {
    // One touch first brings the bar down to 0.7998; otherwise the refill to 1 could not be seen.
    catchOnce();
    ASSERT_TRUE(until([&] { return logged("Time has run out!") == 1; }, 11));
    EXPECT_NEAR(static_cast<double>(world.frameCount() - activated) * kFrame, 10.0, 0.05) << "ten seconds survived";
    step();
    EXPECT_EQ(timeShown(), "0.00");
    EXPECT_TRUE(shown("Moral"));
    EXPECT_TRUE(shown("EventCamera"));
    EXPECT_FLOAT_EQ(health(), 1.0f) << "refilled";
    EXPECT_EQ(played("win"), 1u);
    EXPECT_FALSE(chase().timerIsRunning);
    letOutcomeShow();
    EXPECT_TRUE(wonPopup());
    EXPECT_EQ(savedOpenLevel(), 4);
    // Checked again after the popup has had time to appear, to show that the end of the countdown
    // is handled once.
    EXPECT_EQ(logged("Time has run out!"), 1u);
}

TEST_F(SurvivalChase, TouchesAfterTheWinDoNotLoseIt) {
    ASSERT_TRUE(until([&] { return shown("Moral"); }, 11));
    // Six touches are one more than it takes to empty a full bar, so the loss would follow if
    // touches still counted.
    for (int i = 0; i < 6; ++i) catchOnce();
    letOutcomeShow();
    EXPECT_FALSE(lostPopup());
    EXPECT_TRUE(wonPopup());
}

TEST_F(SurvivalChase, ACarBumpingIntoTheChaserDoesNotHurt) {
    moveTo("Chaser", car().position());
    moveTo("Chaser", kAway);
    EXPECT_FLOAT_EQ(health(), 1.0f);
}

struct TimeTextCase {
    float seconds;
    const char* shown;
};

// Tests the formatting function by itself, so it needs no level or vehicle fixture.
class TimeText : public ::testing::TestWithParam<TimeTextCase> {};

TEST_P(TimeText, ShowsTwoDecimals) { EXPECT_EQ(survivalTimeText(GetParam().seconds), GetParam().shown); }

// The last frame can carry the time slightly below zero. Plain rounding to two decimals would give
// -0.01 for -0.0067 and -0.00 for -0.004, so both must come out as 0.00.
INSTANTIATE_TEST_SUITE_P(Seconds, TimeText,
                         ::testing::Values(TimeTextCase{60, "60.00"}, TimeTextCase{59.983334f, "59.98"}, TimeTextCase{0.004f, "0.00"},
                                           TimeTextCase{0, "0.00"}, TimeTextCase{-0.0067f, "0.00"}, TimeTextCase{-0.004f, "0.00"}));

// A chaser with a solid body: colliding with the player hurts as entering its volume does.
class SolidChaser : public VehicleLevel {};

TEST_F(SolidChaser, CollidingWithThePlayerTakesAFifth) {
    addCanvas("sc.canvas", "ChaseCanvas", {barImage("sc.mask", "Health")});
    Json chaser = movingBody("sc.chaser", "Chaser", "Untagged", kAway);
    // The component is added to a solid body instead of a trigger volume, so the touch arrives as
    // a collision. Just the bar and the audio are wired up, since no countdown or panel is
    // checked.
    chaser["components"].push_back({{"type", "catchplayer"}, {"fields", {{"Mask", ref("sc.mask")}, {"AM", ref("audio")}}}});
    addToLevel(chaser);
    loadAndStart();
    moveTo("Chaser", player().position() + Vec3(0, 0, 0.6f));
    // The same 0.7998 as after one entry into the volume, so the contact was counted once.
    EXPECT_NEAR(fill("ChaseCanvas/Health"), 0.8f - 0.02f / 100, 1e-5);
}

}  // namespace catchplayer_test
