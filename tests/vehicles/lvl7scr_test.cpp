// The dance game: from 3 seconds after the dance set-up is switched on, every 4 seconds one of the four dance
// buttons lights up; one press counts per prompt. The lit button scores with the "correct" sound, a wrong button
// or a prompt left unpressed costs a life with the "wrong" sound; ten right presses win, three lost lives lose,
// and the outcome is reported once while the prompts go on. The HUD stays hidden and the dancer dances.
#include "action_fixture.h"
#include "platform/ui/button.h"
#include "vehicles/lvl7scr.h"

namespace mg::action_test {
namespace lvl7scr_cases {

constexpr int kPromptFrames = 240;
constexpr int kFirstPromptFrames = 180;

class DanceGame : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        // The dancer plays "dan" on its action layer (layer 5).
        fieldsOf("playerModel", "Animator")["controller"]["layers"][5]["states"].push_back({{"name", "dan"}, {"loop", true}});
        Json panel = plainObject("ep.panel", "DancePanel");
        for (int k = 0; k < 4; ++k)
            panel["children"].push_back(button("ep.b" + std::to_string(k), "Dance" + std::to_string(k), "ep.set", "dance" + std::to_string(k)));
        panel["children"].push_back(textObject("ep.lives", "Lives"));
        panel["children"].push_back(textObject("ep.score", "Score"));
        addToCanvas(panel);
        Json set = plainObject("ep.set", "DanceSet", false);
        set["components"] = {{{"type", "Lvl7scr"},
                              {"fields",
                               {{"gamemanager", ref("gmObj")}, {"AM", ref("audio")},
                                {"buttons", {ref("ep.b0"), ref("ep.b1"), ref("ep.b2"), ref("ep.b3")}},
                                {"livesnscore", {ref("ep.lives"), ref("ep.score")}}, {"playeranimator", ref("playerModel")}}}}};
        addToLevel(set);
        loadLevel();
        startPlay();
        // The dance floor's checkpoint switches the set-up on once play has started.
        at("DanceSet").setActive(true);
    }

    Lvl7scr& game() { return *at("DanceSet").getComponent<Lvl7scr>(); }
    float alphaOf(int k) { return at("EpisodeCanvas/DancePanel/Dance" + std::to_string(k)).getComponent<Image>()->color.a; }
    // The button the player sees lit, or -1 when all four are dimmed.
    int lit() {
        int found = -1;
        for (int k = 0; k < 4; ++k)
            if (alphaOf(k) == 1.0f) found = k;
        return found;
    }
    bool allDimmed() {
        for (int k = 0; k < 4; ++k)
            if (std::abs(alphaOf(k) - 120.0f / 255.0f) > 1e-6f) return false;
        return true;
    }
    std::string lives() { return text("EpisodeCanvas/DancePanel/Lives"); }
    std::string score() { return text("EpisodeCanvas/DancePanel/Score"); }
    void press(int k) { ASSERT_TRUE(tap("EpisodeCanvas/DancePanel/Dance" + std::to_string(k))); }
    // Steps until a button lights up.
    void waitForPrompt() { ASSERT_GE(framesUntil([&] { return lit() >= 0; }, kPromptFrames + 2), 0); }
    void pressLit() {
        waitForPrompt();
        press(lit());
    }
    void pressWrong() {
        waitForPrompt();
        press((lit() + 1) % 4);
    }
};

TEST_F(DanceGame, TheButtonsStartDimmedAndTheFirstLightsThreeSecondsLaterWithoutCostingALife) {
    step();
    EXPECT_TRUE(allDimmed());
    EXPECT_FALSE(shown("HUD")) << "the dance hides the HUD";
    EXPECT_EQ(playerAnimator().currentState(5), "dan");
    EXPECT_EQ(lives(), "3");
    EXPECT_EQ(score(), "0");
    const int frames = framesUntil([&] { return lit() >= 0; }, 400);
    EXPECT_NEAR(frames, kFirstPromptFrames, 2);
    EXPECT_EQ(lives(), "3") << "the first prompt never costs a life";
    EXPECT_EQ(played("wrong"), 0u);
}

TEST_F(DanceGame, TheLitButtonScoresOnceWithTheCorrectSoundAndASecondPressOnlyDims) {
    waitForPrompt();
    const int k = lit();
    press(k);
    EXPECT_TRUE(allDimmed());
    step();
    EXPECT_EQ(score(), "1");
    EXPECT_EQ(played("correct"), 1u);
    press(k);
    step();
    EXPECT_EQ(score(), "1") << "one press per prompt";
    EXPECT_EQ(lives(), "3");
    EXPECT_EQ(played("correct"), 1u);
}

TEST_F(DanceGame, AWrongButtonCostsALifeWithTheWrongSound) {
    pressWrong();
    step();
    EXPECT_EQ(lives(), "2");
    EXPECT_EQ(score(), "0");
    EXPECT_EQ(played("wrong"), 1u);
    EXPECT_TRUE(allDimmed());
    // The spent prompt is not counted again when the next one lights.
    waitForPrompt();
    step();
    EXPECT_EQ(lives(), "2");
}

TEST_F(DanceGame, PressingBeforeAnyPromptCountsNothing) {
    step(30);
    press(0);
    press(2);
    step();
    EXPECT_EQ(lives(), "3");
    EXPECT_EQ(score(), "0");
}

// The edge-case list: three missed prompts end the level when the fourth prompt starts.
TEST_F(DanceGame, ThreeMissedPromptsLoseTheLevelWhenTheFourthLights) {
    waitForPrompt();
    step(kPromptFrames * 2 + 10);
    EXPECT_EQ(lives(), "1");
    EXPECT_FALSE(lostPopup());
    const std::size_t ads = momentAds();
    ASSERT_GE(framesUntil([&] { return lives() == "0"; }, kPromptFrames), 0);
    EXPECT_EQ(momentAds(), ads + 1) << "the failure is reported in the frame the last life goes";
    EXPECT_GE(framesUntil([&] { return lostPopup(); }, 150), 0);
    EXPECT_EQ(unlocked(), 3);
}

// The edge-case list: ten right presses win in the frame in which the score shows 10.
TEST_F(DanceGame, TenRightPressesWinInTheFrameTheScoreShowsTen) {
    for (int i = 0; i < 9; ++i) pressLit();
    step();
    EXPECT_EQ(score(), "9");
    const std::size_t ads = momentAds();
    pressLit();
    // The press lands in this frame's button handling, after the dance's frame step.
    EXPECT_EQ(score(), "9");
    EXPECT_EQ(momentAds(), ads);
    step();
    EXPECT_EQ(score(), "10");
    EXPECT_EQ(momentAds(), ads + 1) << "the success is reported in the frame that shows 10";
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 61), 0);
    EXPECT_EQ(unlocked(), 4);
    EXPECT_EQ(coins(), 150);
}

TEST_F(DanceGame, ThePromptsGoOnAfterTheOutcomeButItIsReportedOnce) {
    for (int i = 0; i < 10; ++i) pressLit();
    step();
    ASSERT_EQ(score(), "10");
    const std::size_t ads = momentAds();
    for (int i = 0; i < 4; ++i) pressWrong();
    step(kPromptFrames * 2);
    EXPECT_LE(game().lives, 0);
    EXPECT_EQ(momentAds(), ads) << "no failure after the success";
    EXPECT_FALSE(lostPopup());
    EXPECT_GE(lit(), 0) << "the prompts go on";
}

TEST_F(DanceGame, WrongPressesAndMissesTogetherCostTheThreeLives) {
    pressWrong();
    pressLit();
    waitForPrompt();
    step(kPromptFrames + 5);  // missed
    EXPECT_EQ(lives(), "1");
    EXPECT_EQ(score(), "1");
    pressWrong();
    step();
    EXPECT_EQ(lives(), "0");
    EXPECT_GE(framesUntil([&] { return lostPopup(); }, 150), 0);
}

TEST_F(DanceGame, EveryButtonCanBeTheLitOne) {
    std::set<int> seen;
    for (int i = 0; i < 30 && seen.size() < 4; ++i) {
        waitForPrompt();
        seen.insert(lit());
        press(lit());
    }
    EXPECT_EQ(seen.size(), 4u);
}

}  // namespace lvl7scr_cases
}  // namespace mg::action_test
