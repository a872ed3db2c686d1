// The objective flow of a running level: the countdown of the current objective (text and failure, frame by
// frame), reports of finished objectives by name, the last objective's win, and the two ways to fail.
#include "mission_fixture.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/log_watch.h"

#include <limits>

using namespace mg;
using namespace mg::mission_test;

namespace {

// Fractions of a second are dropped, so 75.4 s reads 1 minute 15. A zero is put before the minutes
// whatever their size, which turns 605 s (10 minutes 5) into 010, while seconds get one only below
// ten. Negative time reads zero, and a full hour wraps round to zero minutes.
TEST(CountdownText, ShowsMinutesAndSecondsWithTheGamesPadding) {
    struct Case {
        float remaining;
        const char* text;
    };
    const Case cases[] = {
        {127, " 02 : 07"}, {605, " 010 : 05"}, {75.4f, " 01 : 15"}, {9.9f, " 00 : 09"},
        {60, " 01 : 00"},  {0.4f, " 00 : 00"}, {-0.2f, " 00 : 00"}, {3600, " 00 : 00"},
    };
    for (const Case& c : cases) EXPECT_EQ(countdownText(c.remaining), c.text) << c.remaining;
}

// The text shown before counting begins has neither the leading space nor the padding: 5 s is "0 :
// 5" here but would be " 00 : 05" in the running countdown.
TEST(CountdownText, TheInitialTextHasNoLeadingZeros) {
    EXPECT_EQ(initialTimerText(90), "1 : 30");
    EXPECT_EQ(initialTimerText(75.4f), "1 : 15");
    EXPECT_EQ(initialTimerText(0), "0 : 0");
    EXPECT_EQ(initialTimerText(5), "0 : 5");
}

// NaN compares false with every number, so a plain test for zero or below lets it through, and
// converting it to an integer is undefined in C++. Both texts have to catch it first.
TEST(CountdownText, ANotANumberTimerReadsZero) {
    EXPECT_EQ(countdownText(std::numeric_limits<float>::quiet_NaN()), " 00 : 00");
    EXPECT_EQ(initialTimerText(std::numeric_limits<float>::quiet_NaN()), "0 : 0");
}

class Countdown : public MissionLevel {};

TEST_F(Countdown, StartsInTheFrameAfterTheStartButtonAndShowsTheRemainingTime) {
    loadLevel();
    startPlay();  // the press lands in frame 242, after the level's own step of that frame
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, 30);
    EXPECT_EQ(text("HUD/TimerPanel/TimeText"), "0 : 30");
    // One counted frame leaves about 29.98 s, and with the fraction dropped the text falls to 29
    // at once.
    step();
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, 30 - kFrame);
    EXPECT_EQ(text("HUD/TimerPanel/TimeText"), " 00 : 29");
    step(29);  // 29.5 s left
    EXPECT_EQ(text("HUD/TimerPanel/TimeText"), " 00 : 29");
    step(60);  // 28.5 s left
    EXPECT_EQ(text("HUD/TimerPanel/TimeText"), " 00 : 28");
}

struct FailFrame {
    float limit;
    int frames;  // counted frames until the countdown reads zero or below
};

class CountdownFailure : public Countdown, public ::testing::WithParamInterface<FailFrame> {};

// The countdown is a 32-bit float losing one 32-bit frame time per frame: 60 frames of 1/60 s leave about 1e-7 of
// a 1 s limit, so that level fails one frame later; 0.5 s and 5 s reach zero or below right on time.
TEST_P(CountdownFailure, FailsInTheFirstFrameThatReadsZeroAndShowsThePopupTwoSecondsLater) {
    const FailFrame c = GetParam();
    setObjectives(Json::parse(R"([{"ObjectiveName": "SitInCar", "ObjectiveDescription": "Get in.", "ObjectiveTime": )" +
                              std::to_string(c.limit) + "}]"));
    loadLevel();
    startPlay();
    const std::int64_t pressed = world.frameCount();
    stepTo(pressed + c.frames - 1);
    EXPECT_TRUE(level().UseTimer);
    EXPECT_GT(level().ObjectiveTimer, 0.0f);
    step();
    EXPECT_FALSE(level().UseTimer);
    EXPECT_LE(level().ObjectiveTimer, 0.0f);
    EXPECT_EQ(text("HUD/TimerPanel/TimeText"), " 00 : 00");
    EXPECT_FALSE(canvasOn("HUD"));
    EXPECT_EQ(played("lose"), 0u) << "a countdown failure plays no sound of its own";
    const std::int64_t failedAt = world.frameCount();
    // Two seconds are 120 frames of 1/60 s, so 119 frames after the failure the popup is still
    // closed and the next step opens it.
    stepTo(failedAt + 119);
    EXPECT_FALSE(shown("PopCanvas/LevelFailPopup"));
    EXPECT_FALSE(canvasOn("PopCanvas"));
    step();
    EXPECT_TRUE(shown("PopCanvas/LevelFailPopup"));
    EXPECT_TRUE(canvasOn("PopCanvas"));
    EXPECT_FALSE(shown("PopCanvas/LevelUpPopup"));
    step(600);
    EXPECT_EQ(level().CurrentObjectiveCount, 0) << "the failed objective's number";
}

INSTANTIATE_TEST_SUITE_P(Limits, CountdownFailure,
                         ::testing::Values(FailFrame{0.5f, 30}, FailFrame{1, 61}, FailFrame{5, 300}));

// The missing ObjectiveTime gives the clock nothing to run on. The failure still waits for a
// counted frame: UseTimer is true right after the start, false one step later, and the popup
// follows 120 frames after that.
TEST_F(Countdown, AnObjectiveWithoutTimeFailsOnTheFirstCountedFrame) {
    setObjectives(Json::parse(R"([{"ObjectiveName": "SitInCar", "ObjectiveDescription": "Get in."}])"));
    loadLevel();
    EXPECT_TRUE(world.log().contains("No Objective Found"));
    startPlay();
    EXPECT_TRUE(level().UseTimer);
    step();
    EXPECT_FALSE(level().UseTimer);
    step(120);
    EXPECT_TRUE(shown("PopCanvas/LevelFailPopup"));
}

TEST_F(Countdown, AnUntimedLevelNeverFailsByTheClock) {
    levelFields()["isTimeTrial"] = false;
    setObjectives(Json::parse(R"([{"ObjectiveName": "SitInCar", "ObjectiveDescription": "Get in."}])"));
    loadLevel();
    startPlay();
    step(600);
    EXPECT_FALSE(shown("PopCanvas/LevelFailPopup"));
}

class Objectives : public MissionLevel {
protected:
    // The base fixture has to be set up first, as loading the level depends on it. Each test then
    // begins with play under way, SitInCar current and its 30 s clock running.
    void SetUp() override {
        MissionLevel::SetUp();
        loadLevel();
        startPlay();
    }
    Dropdown& list() { return *at("HUD/ObjectiveList").getComponent<Dropdown>(); }
};

TEST_F(Objectives, AreCompletedInOrderEachWithItsOwnTimeLimit) {
    // Uses up a second of the first limit, so that the full 20 s checked below cannot be a clock
    // that was never touched or time carried over.
    step(60);
    level().TaskCompleted("SitInCar");
    EXPECT_EQ(level().ObjectiveCompleted, 1);
    EXPECT_EQ(level().ObjectiveName, "Drive");
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, 20) << "the next objective starts with its full limit";
    EXPECT_EQ(list().value(), 1);
    EXPECT_EQ(text("HUD/ObjectiveList/Caption"), "Drive to the gate.");
    step();
    EXPECT_EQ(played("task"), 1u);
    EXPECT_EQ(text("HUD/TimerPanel/TimeText"), " 00 : 19");
    level().TaskCompleted("Drive");
    EXPECT_EQ(level().ObjectiveName, "GetOutofCar");
    EXPECT_EQ(list().value(), 2);
    step();
    EXPECT_EQ(played("task"), 2u);
    EXPECT_FALSE(shown("PopCanvas/LevelUpPopup"));
}

TEST_F(Objectives, WrongAndMisspeltNamesAreIgnoredWithoutASound) {
    // Drive and GetOutofCar are real objectives whose turn has not come; the others differ from
    // SitInCar by case, by a trailing space or by being empty. Only an exact match with the
    // current name counts.
    for (const char* name : {"Drive", "GetOutofCar", "sitincar", "SitInCar ", ""}) level().TaskCompleted(name);
    step();
    EXPECT_EQ(level().ObjectiveCompleted, 0);
    EXPECT_EQ(level().ObjectiveName, "SitInCar");
    EXPECT_EQ(list().value(), 0);
    EXPECT_EQ(played("task"), 0u);
    EXPECT_EQ(played("win"), 0u);
}

// The last objective plays win in place of task, so task stays at two. The 200 further frames go
// well past the popup's opening, and the clock must still read what it read at the win.
TEST_F(Objectives, TheLastObjectiveWinsFreezesTheClockAndPlaysWin) {
    level().TaskCompleted("SitInCar");
    level().TaskCompleted("Drive");
    step(90);
    level().TaskCompleted("GetOutofCar");
    const float left = level().ObjectiveTimer;
    EXPECT_FALSE(level().UseTimer);
    EXPECT_TRUE(shown("EventCamera"));
    step();
    EXPECT_EQ(played("win"), 1u);
    EXPECT_EQ(played("task"), 2u);
    EXPECT_FALSE(canvasOn("HUD"));
    step(200);
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, left);
    EXPECT_TRUE(shown("PopCanvas/LevelUpPopup"));
}

TEST_F(Objectives, ARepeatedLastReportAfterTheWinChangesNothing) {
    level().TaskCompleted("SitInCar");
    level().TaskCompleted("Drive");
    level().TaskCompleted("GetOutofCar");
    const float left = level().ObjectiveTimer;
    step(61);
    ASSERT_TRUE(shown("PopCanvas/LevelUpPopup"));
    const test_support::LogWatch fresh(world.log());
    // ObjectiveName still holds GetOutofCar after the win, so this report matches by name and must
    // be turned away for another reason. Otherwise win could play twice or the list could leave
    // its last entry.
    level().TaskCompleted("GetOutofCar");
    EXPECT_FALSE(fresh.contains("No Objective Found"));
    EXPECT_EQ(level().ObjectiveName, "GetOutofCar");
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, left);
    EXPECT_EQ(list().value(), 2);
    step(200);
    EXPECT_EQ(played("task"), 2u);
    EXPECT_EQ(played("win"), 1u);
    EXPECT_TRUE(shown("PopCanvas/LevelUpPopup"));
    EXPECT_FALSE(shown("PopCanvas/LevelFailPopup"));
}

// SetUp has already loaded the usual level, so the new list needs a second load. The first report
// is also the last one here, and the popup opens 60 frames later.
TEST_F(Objectives, ALevelWithOneObjectiveWinsOnTheFirstMatchingReport) {
    setObjectives(Json::parse(R"([{"ObjectiveName": "Only", "ObjectiveDescription": "Do it.", "ObjectiveTime": 10}])"));
    loadLevel();
    startPlay();
    level().TaskCompleted("Only");
    step(60);
    EXPECT_TRUE(shown("PopCanvas/LevelUpPopup"));
}

TEST_F(Objectives, FailedStopsTheClockPlaysLoseAndShowsTheFailPopupTwoSecondsLater) {
    level().TaskCompleted("SitInCar");
    level().Failed();
    EXPECT_FALSE(level().UseTimer);
    EXPECT_EQ(level().CurrentObjectiveCount, 1);
    const float left = level().ObjectiveTimer;
    step();
    EXPECT_EQ(played("lose"), 1u);
    EXPECT_FALSE(canvasOn("HUD"));
    const std::int64_t failed = world.frameCount() - 1;  // called between frames, before this one
    stepTo(failed + 119);
    EXPECT_FALSE(shown("PopCanvas/LevelFailPopup"));
    step();
    EXPECT_TRUE(shown("PopCanvas/LevelFailPopup"));
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, left);
    // The bodies are slowed while the fail popup covers the view.
    EXPECT_FLOAT_EQ(at("Car").getComponent<Rigidbody>()->drag, 10);
    EXPECT_FLOAT_EQ(at("Crate").getComponent<Rigidbody>()->drag, 10);
}

// The number passed in is stored as it is, although objective 0 is the current one. Unlike Failed,
// this way of failing is silent, but the popup comes after the same 120 frames.
TEST_F(Objectives, TaskFailedSetsTheObjectiveNumberAndPlaysNothing) {
    level().TaskFailed(2);
    EXPECT_EQ(level().CurrentObjectiveCount, 2);
    step(120);
    EXPECT_EQ(played("lose"), 0u);
    EXPECT_TRUE(shown("PopCanvas/LevelFailPopup"));
}

TEST_F(Objectives, ReportsComeByNameThroughSceneBindingsToo) {
    GameObject& managers = at("Managers");
    // The method is found by its name as text, so renaming TaskCompleted without its binding would
    // break this path while the direct calls still compile.
    managers.sendMessage("TaskCompleted", Value(std::string("SitInCar")));
    EXPECT_EQ(level().ObjectiveCompleted, 1);
}

}  // namespace
