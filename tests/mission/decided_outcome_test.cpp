// Once a level is won or lost it stays so: every road to an outcome stops the countdown in the frame the outcome
// is decided, the stars are rated from the time that was left then, and objective reports that keep arriving
// afterwards change nothing (no objective loaded, no timer reset, no sound).
#include "mission_fixture.h"

using namespace mg;
using namespace mg::mission_test;

namespace {

class DecidedOutcome : public MissionLevel {
protected:
    // Plays to the last objective (15 s limit) and on its clock until 5.5 s are left: two stars at the win, one
    // a second later, and the countdown would reach zero 5.5 s later.
    void playToTheLastObjective() {
        loadLevel();
        startPlay();
        level().TaskCompleted("SitInCar");
        level().TaskCompleted("Drive");
        ASSERT_EQ(level().ObjectiveName, "GetOutofCar");
        step(9 * 60 + 30);
        ASSERT_NEAR(level().ObjectiveTimer, 5.5f, 0.01f);
    }
    std::vector<bool> stars() {
        return {shown("PopCanvas/LevelUpPopup/Star1"), shown("PopCanvas/LevelUpPopup/Star2"),
                shown("PopCanvas/LevelUpPopup/Star3")};
    }
};

enum class WinRoad { ObjectiveReport, DirectOnSuccess, WinKey, LevelcompMarker };

class EveryRoadToAWin : public DecidedOutcome, public ::testing::WithParamInterface<WinRoad> {
protected:
    // Wins the level on this road; the frame after the call is the one in which the win is decided. Every road
    // but the key decides between frames; the key's release is read in the next frame's updates.
    void win() {
        switch (GetParam()) {
            case WinRoad::ObjectiveReport: level().TaskCompleted("GetOutofCar"); break;
            case WinRoad::DirectOnSuccess: game().onSuccess(); break;
            case WinRoad::WinKey: world.input().queueKeyUp("1"); break;
            case WinRoad::LevelcompMarker: at("WinMarker").setActive(true); break;
        }
    }
    void prepare() {
        if (GetParam() != WinRoad::WinKey) return;
        world.input().queueKeyDown("1");
        step();
    }
    // Frames the countdown may still count: the key's frame counts if the level's update runs before the
    // outcome manager reads the key.
    float countedAfterTheCall() const { return GetParam() == WinRoad::WinKey ? kFrame + 1e-4f : 0.0f; }
    // Only the last objective's report plays Win; the outcome manager plays no sound of its own.
    std::size_t winSounds() const { return GetParam() == WinRoad::ObjectiveReport ? 1 : 0; }
};

TEST_P(EveryRoadToAWin, StopsTheCountdownAtOnceRatesTheTimeLeftAndNeverFailsAfterwards) {
    playToTheLastObjective();
    prepare();
    const float before = level().ObjectiveTimer;
    win();
    step();
    const float left = level().ObjectiveTimer;
    EXPECT_NEAR(left, before, countedAfterTheCall()) << "the countdown stops in the frame the win is decided";
    EXPECT_FALSE(level().UseTimer);
    EXPECT_EQ(level().outcome(), LevelOutcome::Won);

    // The shop's way: the last objective's name reported again every frame after the win.
    for (int frame = 0; frame < 10 * 60; ++frame) {
        level().TaskCompleted("GetOutofCar");
        step();
        ASSERT_FALSE(shown("PopCanvas/LevelFailPopup")) << "frame " << frame << " after the win";
    }
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, left);
    EXPECT_EQ(level().ObjectiveName, "GetOutofCar") << "no objective is loaded after the win";
    EXPECT_EQ(level().ObjectiveCompleted, 2 + static_cast<int>(winSounds()));
    EXPECT_TRUE(shown("PopCanvas/LevelUpPopup"));
    EXPECT_EQ(stars(), (std::vector<bool>{true, true, false})) << "5.5 s were left at the win";
    EXPECT_EQ(played("task"), 2u) << "no task sound after the win";
    EXPECT_EQ(played("win"), winSounds());
    EXPECT_EQ(played("lose"), 0u);
}

std::string roadName(const ::testing::TestParamInfo<WinRoad>& info) {
    switch (info.param) {
        case WinRoad::ObjectiveReport: return "ObjectiveReport";
        case WinRoad::DirectOnSuccess: return "DirectOnSuccess";
        case WinRoad::WinKey: return "WinKey";
        case WinRoad::LevelcompMarker: return "LevelcompMarker";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Roads, EveryRoadToAWin,
                         ::testing::Values(WinRoad::ObjectiveReport, WinRoad::DirectOnSuccess, WinRoad::WinKey,
                                           WinRoad::LevelcompMarker),
                         roadName);

TEST_F(DecidedOutcome, AResumeAfterTheWinDoesNotStartTheCountdownAgain) {
    playToTheLastObjective();
    game().onSuccess();
    step();
    const float left = level().ObjectiveTimer;
    game().OnResume();  // sets UseTimer again in a time trial
    step(8 * 60);
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, left);
    EXPECT_FALSE(shown("PopCanvas/LevelFailPopup"));
}

TEST_F(DecidedOutcome, AfterTheCountdownRanOutReportsCompleteNothing) {
    playToTheLastObjective();
    step(6 * 60);
    ASSERT_EQ(level().outcome(), LevelOutcome::Lost);
    const float timer = level().ObjectiveTimer;
    level().TaskCompleted("GetOutofCar");
    step(120);
    EXPECT_EQ(level().ObjectiveCompleted, 2);
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, timer);
    EXPECT_EQ(played("win"), 0u);
    EXPECT_EQ(played("task"), 2u);
    EXPECT_TRUE(shown("PopCanvas/LevelFailPopup"));
    EXPECT_FALSE(shown("PopCanvas/LevelUpPopup"));
}

TEST_F(DecidedOutcome, ADirectFailStopsTheCountdownAndLaterReportsAreIgnored) {
    playToTheLastObjective();
    game().onFail();
    step();
    const float left = level().ObjectiveTimer;
    EXPECT_FALSE(level().UseTimer);
    level().TaskCompleted("GetOutofCar");
    step(10 * 60);
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, left);
    EXPECT_EQ(level().outcome(), LevelOutcome::Lost);
    EXPECT_EQ(played("task"), 2u);
    EXPECT_EQ(played("win"), 0u);
    EXPECT_FALSE(shown("PopCanvas/LevelUpPopup"));
    EXPECT_TRUE(shown("PopCanvas/LevelFailPopup"));
}

TEST_F(DecidedOutcome, TheFirstDecisionIsTheOutcomeAWinAfterAFailDoesNotTurnIt) {
    playToTheLastObjective();
    level().Failed();
    game().onSuccess();
    EXPECT_EQ(level().outcome(), LevelOutcome::Lost);
}

}  // namespace
