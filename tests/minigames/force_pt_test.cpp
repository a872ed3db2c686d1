// The recruit drill: every 6 seconds and a frame one prompt button, drawn at random, lights for 2 seconds; an
// exercise press made while ready scores 10 points as soon as a prompt is lit; 100 points win.
#include "minigame_fixture.h"
#include "platform/ui/button.h"

namespace mg::minigame_test {
namespace {

// The drill is watched from outside: lit() reads the prompts, press() taps an exercise and score()
// reads the text. Time is counted in frames, 60 to the second.
class Drill : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        addToLevel(animatedModel("ep.me", "Recruit", {"situps", "push", "circle", "Belly"}));
        addToLevel(animatedModel("ep.sarge", "Sergeant", {"situps", "push", "circle", "Belly"}));
        addToLevel(plainObject("ep.controls", "WalkControls"));
        Json prompts = plainObject("ep.prompts", "Prompts");
        for (int i = 0; i < 4; ++i) {
            Json b = button("ep.p" + std::to_string(i), "Prompt" + std::to_string(i));
            // Prompts start non-interactable, which lit() reads as dark, so a lit one has been
            // switched on by the drill.
            b["components"][1]["fields"]["interactable"] = false;
            prompts["children"].push_back(b);
        }
        Json panel = plainObject("ep.panel", "ExercisePanel");
        panel["children"] = {button("ep.e0", "Situps", "ep.object", "situpss"), button("ep.e1", "Pushups", "ep.object", "pushups"),
                             button("ep.e2", "Circles", "ep.object", "circless"), button("ep.e3", "Belly", "ep.object", "bellys")};
        addToCanvas(prompts);
        addToCanvas(panel);
        addToCanvas(textObject("ep.score", "Score"));
        addController("forcePT", "ep.ctl",
                      {{"anim", {ref("ep.me"), ref("ep.sarge")}},
                       {"btns", {ref("ep.p0"), ref("ep.p1"), ref("ep.p2"), ref("ep.p3")}},
                       {"score", ref("ep.score")}, {"GM", ref("gmObj")}, {"btnsss", ref("ep.panel")}, {"controlss", ref("ep.controls")}},
                      false);
        loadLevel();
        startPlay();
        // Switched on only after play has started, so the drill's first cycle begins here and a
        // frame count taken at the start of a test marks its origin.
        at("Episode").setActive(true);
    }
    // The lit prompt button, or -1.
    int lit() {
        int found = -1;
        for (int i = 0; i < 4; ++i)
            if (at("EpisodeCanvas/Prompts/Prompt" + std::to_string(i)).getComponent<Button>()->interactable()) {
                // The loop runs on after a hit so that a second lit prompt is noticed.
                EXPECT_EQ(found, -1) << "two prompts lit at once";
                found = i;
            }
        return found;
    }
    int waitForPrompt() {
        // The limit of 400 frames is longer than a full cycle of 361. EXPECT is used because
        // ASSERT cannot return from a function that yields a value; after a timeout the result is
        // -1.
        EXPECT_GE(framesUntil([&] { return lit() >= 0; }, 400), 0);
        return lit();
    }
    // A failed ASSERT leaves only this helper, not the calling test.
    void press(const char* exercise) { ASSERT_TRUE(tap(std::string("EpisodeCanvas/ExercisePanel/") + exercise)); }
    std::string score() { return text("EpisodeCanvas/Score"); }
};

TEST_F(Drill, StartingHidesTheWalkingControls) {
    // No frame has been stepped since SetUp switched the drill on, so the hiding must happen at
    // that moment.
    EXPECT_FALSE(shown("WalkControls"));
    EXPECT_FALSE(canvasOn("PlayerControls"));
}

TEST_F(Drill, OnePromptLightsForTwoSecondsEverySixSecondsAndAFrame) {
    const std::int64_t on = world.frameCount();
    waitForPrompt();
    const std::int64_t firstLit = world.frameCount();
    // One frame to start plus 4 * 60 frames of waiting gives 241.
    EXPECT_EQ(firstLit - on, 241) << "the first cycle starts in the first frame, 4 seconds before its prompt";
    ASSERT_GE(framesUntil([&] { return lit() < 0; }, 200), 0);
    EXPECT_EQ(world.frameCount() - firstLit, 120);
    waitForPrompt();
    // Measured from lighting to lighting: 120 frames lit and 241 dark make 361, or 6 * 60 + 1.
    EXPECT_EQ(world.frameCount() - firstLit, 361);
}

TEST_F(Drill, AReadyPressPlaysTheExerciseOnEveryModelAndScoresInTheNextLitFrame) {
    press("Pushups");  // between windows: armed, scored when the next window opens
    EXPECT_EQ(pose("Recruit"), "push");
    EXPECT_EQ(pose("Sergeant"), "push");
    press("Situps");  // not ready: no animation, no second point
    EXPECT_EQ(pose("Recruit"), "push");
    waitForPrompt();
    step();
    EXPECT_EQ(score(), "10");
    // These 30 frames lie inside the 120-frame window, so a lit prompt alone must not score again
    // without a new press.
    step(30);
    EXPECT_EQ(score(), "10");
    press("Circles");  // during the window: scored in the next frame
    EXPECT_EQ(pose("Recruit"), "circle");
    // The score is checked only if the window outlasted the tap.
    if (lit() >= 0) {
        step();
        EXPECT_EQ(score(), "20");
    }
}

TEST_F(Drill, OnceSubscribedAClickOnALitPromptClosesTheWindowAtOnce) {
    press("Belly");  // subscribes the window's closing to prompts 1, 2 and 3
    int r = -1;
    // The prompt is random and prompt 0 has no subscription, so windows are let pass until another
    // one lights. Each must go dark first, or the next wait would find the same prompt still lit.
    for (int window = 0; window < 20 && r < 1; ++window) {
        r = waitForPrompt();
        if (r < 1) {
            ASSERT_GE(framesUntil([&] { return lit() < 0; }, 200), 0);
        }
    }
    ASSERT_GE(r, 1) << "no window lit prompts 1 to 3";
    ASSERT_TRUE(tap("EpisodeCanvas/Prompts/Prompt" + std::to_string(r)));
    // Checked straight after the tap, so the click and not the 120-frame timeout has closed the
    // window.
    EXPECT_EQ(lit(), -1);
}

TEST_F(Drill, TenPointsWinTheLevelOnceAndHideTheExercises) {
    // One press per window: the wait for darkness at the end keeps the next round from reusing the
    // same window. The score goes from 10 at point 0 to 100 at point 9.
    for (int point = 0; point < 10; ++point) {
        waitForPrompt();
        press("Pushups");
        step();
        ASSERT_EQ(score(), std::to_string(10 * (point + 1)));
        ASSERT_GE(framesUntil([&] { return lit() < 0; }, 200), 0);
    }
    step();
    EXPECT_EQ(logged("Mission Clear"), 1u);
    EXPECT_FALSE(shown("EpisodeCanvas/ExercisePanel"));
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 61), 0);
    EXPECT_EQ(unlocked(), 4);
    waitForPrompt();  // the drill runs on
    // 400 frames cover more than one cycle of 361, so the drill goes on with the score at 100 and
    // must not report the win again.
    step(400);
    EXPECT_EQ(logged("Mission Clear"), 1u);
    EXPECT_EQ(score(), "100");
}

}  // namespace
}  // namespace mg::minigame_test
