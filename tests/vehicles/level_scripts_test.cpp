// The level scripts: the class quiz stops the teacher and opens the quiz 12 seconds after the script is created,
// with the board camera's cutscene switched on; flag day switches the flag's animator on and wins 12 seconds
// later; the exit zones win or lose the level by their switch each time the player walks in.
#include "action_fixture.h"
#include "mission/level_start_cutscene.h"

namespace mg::action_test {
namespace level_scripts_cases {

// Twelve seconds counted in frames, at 60 frames a second.
constexpr int kTwelveSeconds = 720;

class ClassQuiz : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        addToLevel(animatedModel("ep.teacher", "Teacher", {"write"}));
        Json quiz = plainObject("ep.quiz", "Quiz", false);
        Json cam = cameraObject("ep.cam", "BoardCamera", true);
        // The camera object is on but its cutscene component is off, and the whole quiz is hidden.
        // Opening the quiz alone would therefore not start the cutscene; the script has to enable
        // the component as well.
        cam["components"].push_back({{"type", "LevelStartCutscene"}, {"enabled", false}, {"fields", {{"Speed", 2}}}});
        quiz["children"] = {cam};
        addToLevel(quiz);
        addController("Lvl3scr", "ep.ctl", {{"quizgame", ref("ep.quiz")}, {"teacher", ref("ep.teacher")}, {"cam", ref("ep.cam")}});
        loadLevel();
    }
    bool teacherMoving() { return at("Teacher").getComponent<Animator>()->enabled(); }
    // Reads the component's own switch, not whether its object is visible, so it can be asked
    // while the quiz is still hidden.
    bool cutsceneOn() { return at("Quiz/BoardCamera").getComponent<LevelStartCutscene>()->enabled(); }
};

TEST_F(ClassQuiz, TwelveSecondsAfterTheScriptStartsTheTeacherStopsAndTheQuizOpens) {
    // Stops at frame 719 from the level's start, the last one before the change, so the single
    // step after it pins the switch to frame 720 exactly.
    stepTo(levelFrame() + kTwelveSeconds - 1);
    EXPECT_TRUE(teacherMoving());
    EXPECT_FALSE(shown("Quiz"));
    EXPECT_FALSE(cutsceneOn());
    step();
    EXPECT_FALSE(teacherMoving());
    EXPECT_TRUE(shown("Quiz"));
    EXPECT_TRUE(cutsceneOn());
    EXPECT_FALSE(wonPopup()) << "the quiz decides the level, not the script";
}

class FlagDay : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        Json flag = animatedModel("ep.flag", "Flag", {"raise"});
        // The flag's animator starts disabled; otherwise finding it enabled after one step would
        // prove nothing about the script.
        flag["components"][0]["enabled"] = false;
        addToLevel(flag);
        addController("Lvl4scr", "ep.ctl", {{"gamemanager", ref("gmObj")}, {"flaganimator", ref("ep.flag")}});
        loadLevel();
    }
};

TEST_F(FlagDay, TheFlagRisesAtOnceAndTheLevelIsWonTwelveSecondsLater) {
    step();
    EXPECT_TRUE(at("Flag").getComponent<Animator>()->enabled());
    const std::size_t ads = momentAds();
    // The target counts from the level's first frame, so the step already taken above does not
    // push the deadline back.
    stepTo(levelFrame() + kTwelveSeconds - 1);
    EXPECT_EQ(momentAds(), ads);
    step();
    EXPECT_EQ(momentAds(), ads + 1);
    // The win is reported first, seen as one more advertisement, and the popup follows within
    // about a second. A result below 0 would mean it never came in the 61 frames allowed.
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 61), 0);
    EXPECT_EQ(unlocked(), 4);
}

constexpr Vec3 kFrontDoor{-6, 1, 0};
constexpr Vec3 kBasement{6, 1, -6};

// Both zones run the same component and differ only in place and in the go switch: true wins,
// false loses.
class ExitZones : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        addToLevel(triggerObject("ep.front", "FrontDoor", kFrontDoor, "Lvl6scr", {{"gamemanager", ref("gmObj")}, {"go", true}}));
        addToLevel(triggerObject("ep.basement", "Basement", kBasement, "Lvl6scr", {{"gamemanager", ref("gmObj")}, {"go", false}}));
        addToLevel(taggedProp("ep.stone", "Stone", "Untagged", Vec3(-6, 1, 8)));
        loadLevel();
        startPlay();
    }
};

TEST_F(ExitZones, TheRightDoorWinsTheLevel) {
    walkTo(kFrontDoor);
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 61), 0);
    EXPECT_EQ(unlocked(), 4);
}

TEST_F(ExitZones, AWrongDoorLosesTheLevel) {
    walkTo(kBasement);
    // The fail popup is allowed 130 frames, a little over 2 seconds, against 61 for the win popup.
    EXPECT_GE(framesUntil([&] { return lostPopup(); }, 130), 0);
    EXPECT_FALSE(wonPopup());
}

TEST_F(ExitZones, EveryEntryReportsAgainAndOnlyThePlayerCounts) {
    const std::size_t ads = momentAds();
    // The untagged stone goes in and out first, while the count can still be compared with its
    // starting value; it also leaves the doorway empty for the player.
    moveProp("Stone", kFrontDoor);
    moveProp("Stone", Vec3(-6, 1, 8));
    EXPECT_EQ(momentAds(), ads);
    walkTo(kFrontDoor);
    // Stepping 5 units away ends the first visit, so the return is a second entry and the total
    // rises by 2.
    walkTo(kFrontDoor + Vec3(0, 0, 5));
    walkTo(kFrontDoor);
    EXPECT_EQ(momentAds(), ads + 2);
}

}  // namespace level_scripts_cases
}  // namespace mg::action_test
