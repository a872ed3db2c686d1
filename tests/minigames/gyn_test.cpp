// The personal trainer's workout: four tap exercises fill a meter that ends nothing; the third brings the weights
// with a fade the first time; the plank held until its countdown ends wins, let go early loses.
#include "minigame_fixture.h"
#include "minigames/gyn.h"
#include "platform/packages/screen_fader.h"
#include "platform/ui/ui_rect.h"

namespace mg::minigame_test {
namespace {

// Puts the controller on an object that starts inactive, next to a trainee, hidden weights and a
// workout panel, and activates it once play has begun. The tap exercises go through ordinary
// buttons, while the plank needs separate press and release events, so the tests drive it with
// queued touches. Results are read from the meter, the pose, the countdown text, the sounds and
// the popups.
class Trainer : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        addToLevel(animatedModel("ep.me", "Trainee", {"gym1", "gym2", "gym3", "gym4", "gym5", "Idle"}));
        addToLevel(plainObject("ep.weights", "Weights", false));
        Json panel = plainObject("ep.panel", "WorkoutPanel");
        Json plank = button("ep.plank", "Plank");
        // The touches are aimed at this rectangle's screen position, so the plank needs a place
        // and a size of its own.
        plank["components"].push_back({{"type", "UiRect"}, {"fields", {{"anchoredPosition", {600, -300}}, {"sizeDelta", {200, 200}}}}});
        // Press starts the plank and release calls gym5fail, so the release event arrives after a
        // completed plank too and the controller has to tell the two cases apart.
        plank["components"].push_back({{"type", "PointerEvents"},
                                       {"fields",
                                        {{"onPointerDown", Json::array({{{"target", ref("ep.object")}, {"operation", "gym5"}}})},
                                         {"onPointerUp", Json::array({{{"target", ref("ep.object")}, {"operation", "gym5fail"}}})}}}});
        panel["children"] = {meterImage("ep.mask", "Mask"), textObject("ep.time", "Countdown"),
                             button("ep.g1", "Situps", "ep.object", "gym1"), button("ep.g2", "Squats", "ep.object", "gym2"),
                             button("ep.g3", "Weights", "ep.object", "gym3"), button("ep.g4", "Lunges", "ep.object", "gym4"),
                             plank, plainObject("ep.btn1", "FullBadge")};
        addToCanvas(panel);
        addController("gyn", "ep.ctl",
                      {{"LM", ref("lm")}, {"timeText", ref("ep.time")}, {"GM", ref("gmObj")}, {"Mask", ref("ep.mask")},
                       {"myplayer", ref("ep.me")}, {"btn1", ref("ep.btn1")}, {"AM", ref("audio")}, {"weighlong", ref("ep.weights")}},
                      false);
        loadLevel();
        startPlay();
        at("Episode").setActive(true);
    }
    static constexpr const char* kPanel = "EpisodeCanvas/WorkoutPanel/";
    std::string countdown() { return text("EpisodeCanvas/WorkoutPanel/Countdown"); }
    UiSystem& pointer() { return ui(); }
    // Holds the plank button down with a finger (pointer down), or lets it go.
    void holdPlank() {
        // The press and the release use the same finger id, so that they belong to one touch. The
        // step after each lets the queued event be handled before the test goes on.
        world.input().queueTouch(3, plankPoint(), TouchPhase::Began);
        step();
    }
    void releasePlank() {
        world.input().queueTouch(3, plankPoint(), TouchPhase::Ended);
        step();
    }
    // Without a screen position the touch would go to (0, 0) instead of the button.
    Vec2 plankPoint() { return at(std::string(kPanel) + "Plank").getComponent<UiRect>()->screenPosition().value_or(Vec2(0)); }
    ScreenFader& fader() { return *at("Managers/GameManager").getComponent<HUD_PopupManager>()->fader; }
};

TEST_F(Trainer, StartingTakesTheControlsAwayAndTheMeterStartsAtAThird) {
    EXPECT_FALSE(canvasOn("PlayerControls"));
    EXPECT_NEAR(fill(std::string(kPanel) + "Mask"), 0.3f, 0.001f);
}

TEST_F(Trainer, TapExercisesPlayTheirAnimationsAndFillTheMeterWhichEndsNothing) {
    const char* exercises[][2] = {{"Situps", "gym1"}, {"Squats", "gym2"}, {"Lunges", "gym4"}};
    for (const auto& e : exercises) {
        const float before = fill(std::string(kPanel) + "Mask");
        ASSERT_TRUE(tap(std::string(kPanel) + e[0]));
        EXPECT_EQ(pose("Trainee"), e[1]);
        // The two 1/6000 terms, a hundredth of a 1/60 s frame each, cancel out: a tap nets 0.01 -
        // 0.00005 = 0.00995 over its frame.
        EXPECT_NEAR(fill(std::string(kPanel) + "Mask") - before, 0.01f + 1.0f / 6000 - (1.0f / 6000 + 0.00005f), 1e-4);
    }
    // Forcing the meter full saves dozens of taps. The 300 frames below then give a popup five
    // seconds to appear, well over the two seconds that the outcomes in the other tests take.
    setFill(std::string(kPanel) + "Mask", 1);
    step();
    EXPECT_EQ(pose("Trainee"), "Idle");
    EXPECT_FALSE(shown(std::string(kPanel) + "FullBadge"));
    step(300);
    EXPECT_FALSE(wonPopup());
    EXPECT_FALSE(lostPopup());
}

TEST_F(Trainer, TheThirdExerciseBringsTheWeightsWithAFadeOnlyTheFirstTime) {
    ASSERT_TRUE(tap(std::string(kPanel) + "Weights"));
    EXPECT_TRUE(shown("Weights"));
    EXPECT_EQ(pose("Trainee"), "gym3");
    step(60);
    EXPECT_NEAR(fader().coverage(), 1.0f, 0.02f) << "covered over a second";
    step(70);
    EXPECT_LT(fader().coverage(), 1.0f) << "then revealed";
    step(120);
    EXPECT_EQ(fader().coverage(), 0.0f);
    ASSERT_TRUE(tap(std::string(kPanel) + "Weights"));
    // A fade covers the screen over 60 frames, so a second one would be about half way by now and
    // could not read as zero.
    step(30);
    EXPECT_EQ(fader().coverage(), 0.0f) << "no second fade";
}

TEST_F(Trainer, HoldingThePlankUntilTheCountdownEndsWinsWithTheWinSound) {
    holdPlank();
    // Taken after the press has been handled, so the length measured below runs from the start of
    // the plank.
    const std::int64_t plankFrame = world.frameCount();
    EXPECT_EQ(pose("Trainee"), "gym5");
    // 4.25 s are 255 frames, one fewer than the steps made here, and 10 - 4.25 gives the 5.75
    // shown.
    step(256);  // 4.25 s of countdown shown
    EXPECT_EQ(countdown(), "5.75");
    // The log line marks the end of the countdown; 700 frames leave room beyond the 600 that ten
    // seconds take.
    const int frames = framesUntil([&] { return logged("Time has run out!") > 0; }, 700);
    ASSERT_GE(frames, 0);
    EXPECT_NEAR(static_cast<float>(world.frameCount() - plankFrame) / 60.0f, 10.0f, 0.05f);
    step();
    EXPECT_EQ(countdown(), "0.00");
    EXPECT_EQ(played("win"), 1u);
    EXPECT_TRUE(shown("EventCamera"));
    EXPECT_EQ(pose("Trainee"), "Idle");
    releasePlank();  // letting go after the end changes nothing
    step(130);
    EXPECT_TRUE(wonPopup());
    EXPECT_FALSE(lostPopup());
    EXPECT_EQ(played("lose"), 0u);
    EXPECT_EQ(unlocked(), 4);
}

TEST_F(Trainer, LettingThePlankGoEarlyLosesAndHidesTheCountdown) {
    holdPlank();
    step(120);
    releasePlank();
    EXPECT_EQ(played("lose"), 1u);
    EXPECT_FALSE(shown(std::string(kPanel) + "Countdown"));
    step(121);
    EXPECT_TRUE(lostPopup());
    EXPECT_EQ(unlocked(), 3);
    // About eight of the ten seconds were left at the release, so a countdown still running would
    // end within these 600 frames and show the win.
    step(600);
    EXPECT_FALSE(wonPopup()) << "the countdown stopped";
}

TEST_F(Trainer, GivingUpBeforeThePlankBeganStillLoses) {
    // Called directly because the button sends a release only after a press, which would start the
    // plank first.
    at("Episode").getComponent<gyn>()->gym5fail();
    EXPECT_EQ(played("lose"), 1u);
    step(121);
    EXPECT_TRUE(lostPopup());
}

}  // namespace
}  // namespace mg::minigame_test
