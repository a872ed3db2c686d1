// The tap challenge: five quick taps take the meter from 0.5 past 0.9, which swaps the baby in at once and wins a
// second later; an untouched meter empties in about 7 seconds and loses a second later.
#include "minigame_fixture.h"

namespace mg::minigame_test {
namespace {

// Builds the bar with its meter and tap button, two baby models and a camera, and drives the
// challenge by tapping, by setting the meter or by letting it drain. The episode is loaded
// inactive and turned on at the end of SetUp, so the meter still stands at its starting 0.5 when a
// test begins. Both endings have two stages, each timed in frames: the meter passes a limit, and a
// second later the outcome follows.
class TapChallenge : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        addToLevel(plainObject("ep.cam", "BirthCamera", false));
        addToLevel(plainObject("ep.baby", "Waiting"));
        addToLevel(plainObject("ep.baby2", "Baby", false));
        Json bar = plainObject("ep.bar", "Bar");
        // Meter and button are children of the bar, so hiding the bar at a win takes both away.
        bar["children"] = {meterImage("ep.mask", "Mask"), button("ep.tap", "Tap", "ep.object", "btn1")};
        addToCanvas(bar);
        addController("tapcontrols", "ep.ctl",
                      {{"Mask", ref("ep.mask")}, {"gm", ref("gmObj")}, {"bar", ref("ep.bar")}, {"babydoc", ref("ep.baby")},
                       {"babydoc2", ref("ep.baby2")}, {"birthcamera", ref("ep.cam")}},
                      false);
        loadLevel();
        startPlay();
        at("Episode").setActive(true);
    }
    static constexpr const char* kMask = "EpisodeCanvas/Bar/Mask";
};

TEST_F(TapChallenge, FiveQuickTapsSwapTheBabyInAtOnceAndWinASecondLater) {
    EXPECT_FLOAT_EQ(fill(kMask), 0.5f);
    EXPECT_TRUE(shown("BirthCamera"));
    ASSERT_TRUE(tapTimes("EpisodeCanvas/Bar/Tap", 4));
    step();
    EXPECT_LT(fill(kMask), 0.9f);
    EXPECT_TRUE(shown("Waiting"));
    ASSERT_TRUE(tap("EpisodeCanvas/Bar/Tap"));
    EXPECT_GT(fill(kMask), 0.9f);
    step();
    EXPECT_FALSE(shown("Waiting"));
    EXPECT_TRUE(shown("Baby"));
    // The swap came in the frame just stepped; the bar holds for 59 more and goes in the 60th, one
    // second after the swap.
    step(59);
    EXPECT_TRUE(shown("EpisodeCanvas/Bar"));
    step();
    EXPECT_FALSE(shown("EpisodeCanvas/Bar"));
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 61), 0);
    EXPECT_TRUE(shown("BirthCamera"));
    EXPECT_EQ(unlocked(), 4);
}

TEST_F(TapChallenge, AMeterOfExactlyPointNineDoesNotWin) {
    // One frame drains 0.001 + 1/6000, about 0.00117, so the added amount is gone after a single
    // step.
    setFill(kMask, 0.9f + 1.0f / 6000 + 0.001f);  // drains to 0.9 in the next frame
    step();
    EXPECT_NEAR(fill(kMask), 0.9f, 1e-6);
    EXPECT_TRUE(shown("Waiting"));
}

TEST_F(TapChallenge, AnUntouchedMeterEmptiesInAboutSevenSecondsAndLosesASecondLaterWithTheCameraOff) {
    const std::int64_t on = world.frameCount();
    ASSERT_GE(framesUntil([&] { return fill(kMask) == 0.0f; }, 1000), 0);
    // From 0.5 at about 0.00117 a frame the meter needs some 429 frames, or 7.1 seconds, which the
    // tolerance of 0.2 allows.
    EXPECT_NEAR(static_cast<float>(world.frameCount() - on) / 60.0f, 7.0f, 0.2f);
    step(59);
    EXPECT_TRUE(shown("BirthCamera"));
    step();
    EXPECT_FALSE(shown("BirthCamera"));
    EXPECT_GE(framesUntil([&] { return lostPopup(); }, 121), 0);
    EXPECT_TRUE(shown("EpisodeCanvas/Bar")) << "only the success hides the bar";
    EXPECT_EQ(unlocked(), 3);
}

TEST_F(TapChallenge, NeitherOutcomeStartsAgainWhileTheMeterKeepsDraining) {
    ASSERT_TRUE(tapTimes("EpisodeCanvas/Bar/Tap", 5));
    step(200);
    ASSERT_TRUE(wonPopup());
    // The ads are counted once the win is showing; the meter is then moved past both limits, and
    // neither may add another.
    const std::size_t ads = momentAds();
    setFill(kMask, 0.95f);
    step(5);
    setFill(kMask, 0.0f);
    step(200);
    EXPECT_EQ(momentAds(), ads);
    EXPECT_FALSE(lostPopup());
}

}  // namespace
}  // namespace mg::minigame_test
