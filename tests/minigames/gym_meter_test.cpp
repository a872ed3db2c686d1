// The four gym meters, played on the test level: walk onto the machine, tap the meter full or let it run empty,
// press the two step buttons. One table over the numbered copies' tunings.
#include "minigame_fixture.h"
#include "minigames/gym_meter_controls.h"

#include <cmath>

namespace mg::minigame_test {
namespace {

// One row for each numbered copy. The type doubles as the component name in the level data and as
// the suffix of the test name.
struct GymMeter {
    const char* type;
    int tapsToWin;       // taps, one a frame, that take the meter from 0.3 past its win line
    const char* winPose;  // "" when the model is given no trigger at the win
    const char* stepPose;
    float secondsToEmpty;  // untouched, at 60 frames a second
};
// Lets GoogleTest print the type name for a parameter in place of its raw bytes.
std::ostream& operator<<(std::ostream& out, const GymMeter& m) { return out << m.type; }

// Only the parameter interface is added, because MinigameLevel already brings the test base class;
// TestWithParam would bring in a second one.
class GymMeterLevel : public MinigameLevel, public ::testing::WithParamInterface<GymMeter> {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        const GymMeter& m = GetParam();
        // The model carries the triggers of all four copies, so the same scene serves each row.
        addToLevel(animatedModel("ep.dummy", "Dummy", {"idle", "idle2", "ex1", "ex2", "ex3", "ex4"}));
        addToLevel(plainObject("ep.cam", "BirthCamera", false));
        Json bar = plainObject("ep.bar", "Bar", false);
        bar["children"] = {meterImage("ep.mask", "Mask"), button("ep.tap", "Tap", "ep.object", "btn1"),
                           button("ep.step1", "Step1", "ep.object", "btex"),
                           button("ep.step2", "Step2", "ep.object", "btpreex", false), plainObject("ep.done", "Done", false)};
        addToCanvas(bar);
        // The machine starts inactive, so its meter does not run before startAndSwitchOn. It has
        // the id "ep.object", the target the bar's buttons send their messages to.
        Json o = plainObject("ep.object", "Machine", false);
        o["position"] = {6, 1, 0};
        // The trigger and the controller sit on the same object, and one field list is used for
        // every type in the table.
        o["components"] = {{{"type", "Collider"}, {"fields", {{"isTrigger", true}, {"size", {2, 2, 2}}}}},
                           {{"type", m.type},
                            {"id", "ep.ctl"},
                            {"fields",
                             {{"gm", ref("gmObj")}, {"gm2", ref("gmObj")}, {"Mask", ref("ep.mask")}, {"bar", ref("ep.bar")},
                              {"birthcamera", ref("ep.cam")}, {"curbt", ref("ep.step1")}, {"btnext", ref("ep.step2")},
                              {"btnext2", ref("ep.done")}, {"dummy", ref("ep.dummy")}}}}};
        addToLevel(o);
        loadLevel();
    }
    // Read from the live controller through the shared base, so each row is judged by its own win
    // line: gymcontrols4 needs more than 0.97, the other three more than 0.95.
    MeterTuning currentTuning() { return at("Machine").getComponent<GymMeterControls>()->meterTuning(); }
    // Starts play, then switches the machine on as the level's checkpoint does when the player arrives.
    void startAndSwitchOn() {
        startPlay();
        // Play must be running before the machine comes on. The frame noted next is the origin for
        // the emptying time.
        at("Machine").setActive(true);
        switchedOn = world.frameCount();
    }
    std::int64_t switchedOn = 0;
    static constexpr const char* kMask = "EpisodeCanvas/Bar/Mask";
    void walkOntoTheMachine() {
        walkTo(Vec3(6, 0, 0));
        ASSERT_TRUE(shown("EpisodeCanvas/Bar"));
    }
};

TEST_P(GymMeterLevel, StartsAtAThirdWithItsCameraOnAndShowsItsBarWhenThePlayerStepsOnTheMachine) {
    EXPECT_FALSE(shown("BirthCamera"));
    // Set to full beforehand, so that the 0.3 read below must have been written by the controller.
    setFill(kMask, 1);
    startAndSwitchOn();
    EXPECT_FLOAT_EQ(fill(kMask), 0.3f);
    EXPECT_TRUE(shown("BirthCamera"));
    EXPECT_FALSE(shown("EpisodeCanvas/Bar"));
    EXPECT_TRUE(canvasOn("HUD"));
    walkOntoTheMachine();
    EXPECT_FALSE(canvasOn("HUD")) << "the HUD gives way to the meter";
}

TEST_P(GymMeterLevel, AnUntouchedMeterRunsEmptyAndTheLevelFailsOneSecondLater) {
    startAndSwitchOn();
    walkOntoTheMachine();
    // 3000 frames are 50 seconds, enough for the slowest row, which takes 28.3.
    const int toEmpty = framesUntil([&] { return fill(kMask) == 0.0f; }, 3000);
    ASSERT_GE(toEmpty, 0);
    // Counted from the switch-on and not from stepping onto the machine, since the meter already
    // drains during the walk. The tolerance of 0.05 seconds is 3 frames.
    EXPECT_NEAR(static_cast<float>(world.frameCount() - switchedOn) / 60.0f, GetParam().secondsToEmpty, 0.05f);
    // 59 frames still show the bar and the 60th hides it, which pins the delay to exactly one
    // second.
    step(59);
    EXPECT_TRUE(shown("EpisodeCanvas/Bar"));
    step();
    EXPECT_FALSE(shown("EpisodeCanvas/Bar")) << "the failure is reported one second after the meter reached 0";
    EXPECT_EQ(logged("asdasdasd"), 1u);
    EXPECT_GE(framesUntil([&] { return lostPopup(); }, 200), 0);
    EXPECT_FALSE(wonPopup());
    EXPECT_EQ(unlocked(), 3);
    EXPECT_EQ(played("lose"), 0u) << "the meters play no sound of their own";
}

TEST_P(GymMeterLevel, TapsFillTheMeterPastItsLineAndTheLevelIsWonOneSecondLater) {
    startAndSwitchOn();
    walkOntoTheMachine();
    int taps = 0;
    // The fill is compared by the game's own function, so rounding at the line cannot differ from
    // the controller's check. The cap of 20 ends the loop if taps have no effect.
    while (!reachesWinLine(fill(kMask), currentTuning()) && taps < 20) {
        ASSERT_TRUE(tap("EpisodeCanvas/Bar/Tap"));
        ++taps;
    }
    // The table counts taps from 0.3, but the meter has drained during the walk and goes on
    // draining between taps, so one tap either way is allowed: 6 to 8 for gymcontrols.
    EXPECT_LE(taps, GetParam().tapsToWin + 1);
    EXPECT_GE(taps, GetParam().tapsToWin - 1);
    step();  // the frame whose check sees the full meter
    // A row with an empty winPose expects "Rest", the pose of a model that was given no trigger.
    EXPECT_EQ(pose("Dummy"), *GetParam().winPose ? GetParam().winPose : "Rest");
    EXPECT_EQ(logged("asdasd"), 1u);
    step(59);
    EXPECT_TRUE(shown("EpisodeCanvas/Bar"));
    step();
    EXPECT_FALSE(shown("EpisodeCanvas/Bar"));
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 120), 0);
    EXPECT_FALSE(lostPopup());
    EXPECT_EQ(unlocked(), 4);
    EXPECT_EQ(coins(), 150);
}

TEST_P(GymMeterLevel, TheTwoStepButtonsPlayTheExerciseAndHandOverOneToTheNextAFrameLater) {
    startAndSwitchOn();
    walkOntoTheMachine();
    ASSERT_TRUE(tap("EpisodeCanvas/Bar/Step1"));
    EXPECT_EQ(pose("Dummy"), GetParam().stepPose);
    EXPECT_FALSE(shown("EpisodeCanvas/Bar/Step1"));
    // For one frame neither button is shown: the first hides at its tap and the second appears
    // only in the next frame.
    EXPECT_FALSE(shown("EpisodeCanvas/Bar/Step2"));
    step();
    EXPECT_TRUE(shown("EpisodeCanvas/Bar/Step2"));
    ASSERT_TRUE(tap("EpisodeCanvas/Bar/Step2"));
    EXPECT_FALSE(shown("EpisodeCanvas/Bar/Step2"));
    EXPECT_FALSE(shown("EpisodeCanvas/Bar/Done"));
    step();
    EXPECT_TRUE(shown("EpisodeCanvas/Bar/Done"));
}

// Once the meter touched 0 the failure comes a second later, whatever the taps do meanwhile.
TEST_P(GymMeterLevel, AFailureOnceStartedIsReportedEvenIfTapsRaiseTheMeter) {
    startAndSwitchOn();
    walkOntoTheMachine();
    ASSERT_GE(framesUntil([&] { return fill(kMask) == 0.0f; }, 3000), 0);
    ASSERT_TRUE(tapTimes("EpisodeCanvas/Bar/Tap", 3));
    // The meter is well off 0 again before the loss is reported, so the popup below cannot come
    // from a fresh look at the fill.
    EXPECT_GT(fill(kMask), 0.25f);
    EXPECT_GE(framesUntil([&] { return lostPopup(); }, 200), 0);
    EXPECT_EQ(unlocked(), 3);
}

// The first outcome is the level's only one: a won meter left to drain empty afterwards loses nothing.
TEST_P(GymMeterLevel, AWonMeterThatDrainsEmptyAfterwardsDoesNotLose) {
    startAndSwitchOn();
    walkOntoTheMachine();
    // A full meter lies past every row's win line, so the taps can be skipped.
    setFill(kMask, 1);
    ASSERT_GE(framesUntil([&] { return wonPopup(); }, 200), 0);
    // Counted once the win popup is up, so only a second outcome could change it.
    const std::size_t ads = momentAds();
    setFill(kMask, 0);
    // 300 frames are 5 seconds, well past the one-second delay after which an empty meter would
    // report a loss.
    step(300);
    EXPECT_FALSE(lostPopup());
    EXPECT_EQ(momentAds(), ads);
    EXPECT_EQ(unlocked(), 4);
}

// The numbers depend on each copy's tuning and must change with it. For gymcontrols the meter
// loses about 0.052 a second at 60 frames a second, so 0.3 lasts about 0.3 / 0.052 = 5.8 seconds,
// in line with the 5.75 here.
INSTANTIATE_TEST_SUITE_P(EachTuning, GymMeterLevel,
                         ::testing::Values(GymMeter{"gymcontrols", 7, "idle", "ex1", 5.75f},
                                           GymMeter{"gymcontrols2", 7, "", "ex2", 28.3f},
                                           GymMeter{"gymcontrols3", 4, "", "ex3", 18.8f},
                                           GymMeter{"gymcontrols4", 6, "idle2", "ex4", 8.83f}),
                         [](const ::testing::TestParamInfo<GymMeter>& info) { return std::string(info.param.type); });

}  // namespace
}  // namespace mg::minigame_test
