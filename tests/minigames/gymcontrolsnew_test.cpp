// The treadmill: the Run button locks for 2 seconds after each press, eight presses win (seven fall just short),
// the red button loses.
#include "minigame_fixture.h"

namespace mg::minigame_test {
namespace {

// Sets up a level whose controller sits on a trigger volume, with its canvas set and camera
// hidden, then walks the player in so that each test starts with the exercise under way. Taps
// reach the controller through the target and operation named on the buttons. The tests read the
// outcome from what is shown, the mask's fill, the dummy's pose and the popups.
class Treadmill : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        addToLevel(animatedModel("ep.dummy", "Dummy", {"ex2"}));
        addToLevel(plainObject("ep.cam", "BirthCamera", false));
        Json set = plainObject("ep.gym", "Treadmill", false);
        set["children"] = {meterImage("ep.mask", "Mask"), button("ep.run", "Run", "ep.object", "btn"),
                           plainObject("ep.wait", "Wait", false), button("ep.red", "Red", "ep.object", "btndanger")};
        addToCanvas(set);
        Json o = plainObject("ep.object", "Belt");
        // The walk at the end of SetUp aims at this same x and z, so it finishes inside the
        // volume.
        o["position"] = {6, 1, 0};
        o["components"] = {{{"type", "Collider"}, {"fields", {{"isTrigger", true}, {"size", {2, 2, 2}}}}},
                           {{"type", "gymcontrolsnew"},
                            {"fields",
                             {{"gm", ref("gmObj")}, {"gm2", ref("gmObj")}, {"Mask", ref("ep.mask")}, {"gym", ref("ep.gym")},
                              {"birthcamera", ref("ep.cam")}, {"btncur", ref("ep.run")}, {"btnnext", ref("ep.wait")},
                              {"dummy", ref("ep.dummy")}}}}};
        addToLevel(o);
        loadLevel();
        startPlay();
        walkTo(Vec3(6, 0, 0));
    }
    static constexpr const char* kMask = "EpisodeCanvas/Treadmill/Mask";
    // Presses Run, then waits for it to unlock.
    void run() {
        // ASSERT macros return from the function they stand in, so this helper has to be void and
        // a failure here leaves run() alone, not the test that called it.
        ASSERT_TRUE(tap("EpisodeCanvas/Treadmill/Run"));
        ASSERT_GE(framesUntil([&] { return shown("EpisodeCanvas/Treadmill/Run"); }, 200), 0);
    }
};

TEST_F(Treadmill, SteppingOnShowsTheSetUpInPlaceOfTheHud) {
    EXPECT_TRUE(shown("EpisodeCanvas/Treadmill"));
    EXPECT_FALSE(canvasOn("HUD"));
    EXPECT_TRUE(shown("BirthCamera"));
    EXPECT_LT(fill(kMask), 0.01f);
}

TEST_F(Treadmill, RunLocksForTwoSecondsAfterEachPress) {
    ASSERT_TRUE(tap("EpisodeCanvas/Treadmill/Run"));
    EXPECT_EQ(pose("Dummy"), "ex2");
    EXPECT_FALSE(shown("EpisodeCanvas/Treadmill/Run"));
    EXPECT_TRUE(shown("EpisodeCanvas/Treadmill/Wait"));
    EXPECT_FALSE(tap("EpisodeCanvas/Treadmill/Run")) << "a locked button cannot be pressed";
    // Pins the unlock to one frame: 119 steps are still locked and one more makes 120, two seconds
    // at 60 frames a second.
    step(119);
    EXPECT_FALSE(shown("EpisodeCanvas/Treadmill/Run"));
    step();
    EXPECT_TRUE(shown("EpisodeCanvas/Treadmill/Run"));
    EXPECT_FALSE(shown("EpisodeCanvas/Treadmill/Wait"));
}

// Seven presses add 1.05, but the 2 seconds of each lock drain about 0.02 a press, so the eighth press wins.
TEST_F(Treadmill, PressesAsSoonAsRunUnlocksWinAtTheEighthAndTheMeterNeverFails) {
    // 7 x 0.15 - 7 x 0.02 = 0.91, inside the window checked below; another 0.15 then passes 0.95.
    for (int i = 0; i < 7; ++i) run();
    EXPECT_LT(fill(kMask), 0.95f);
    EXPECT_GT(fill(kMask), 0.85f);
    EXPECT_FALSE(wonPopup());
    ASSERT_TRUE(tap("EpisodeCanvas/Treadmill/Run"));
    EXPECT_GT(fill(kMask), 0.95f);
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 200), 0);
    EXPECT_FALSE(shown("EpisodeCanvas/Treadmill")) << "the set-up goes with the success";
    EXPECT_EQ(unlocked(), 4);
}

TEST_F(Treadmill, AnUntouchedMeterDoesNotLoseTheLevel) {
    // 3600 frames are a minute. The exact comparison with zero also shows that draining stops at
    // empty and does not go negative.
    step(60 * 60);
    EXPECT_EQ(fill(kMask), 0.0f);
    EXPECT_FALSE(lostPopup());
}

TEST_F(Treadmill, TheRedButtonLosesAtOnce) {
    ASSERT_TRUE(tap("EpisodeCanvas/Treadmill/Red"));
    EXPECT_GE(framesUntil([&] { return lostPopup(); }, 121), 0);
    EXPECT_EQ(unlocked(), 3);
}

}  // namespace
}  // namespace mg::minigame_test
