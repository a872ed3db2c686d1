// The chaser: its catching distance follows the stored difficulty (2, 4 or 5); any player closer is caught
// whichever way they face (the fail camera, the failure, the player put back at the respawn point), a player
// between 2 and 7 is followed, and the resume button lets play go on so that catches can repeat. Creating it
// stops time. The difficulty is written to the difficulty screen only when that screen is there.
#include "frontend/register_frontend.h"
#include "frontend/selectmode.h"
#include "minigames/teachercaught11.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/store/current_settings.h"
#include "watcher_fixture.h"

namespace mg::minigame_test {
namespace {

// Places the chaser in the watcher level with a stored difficulty and moves the player to set
// distances from her. Each frame she reads the difficulty, derives her reach from it, and catches
// or follows; the tests therefore place the player, step once and look at the respawn point and
// the fail camera. Later tests carry on through the failure popup and its resume button to see
// that the level's outcome and countdown are restored. build must come first in each test, as it
// loads the level and starts play.
class Chaser : public WatcherLevel {
protected:
    void build(int difficulty, bool withDifficultyScreen = false, Json points = Json::array()) {
        settings::setInt(world, "clowns", difficulty);
        Json resume = button("w.resume", "Resume", "w.teacher", "onfailresume");
        // The button sits inside the failure popup, so a test has to wait for the popup before
        // tapping it.
        object("levelFail")["children"].push_back(resume);
        if (withDifficultyScreen) {
            Json screen = plainObject("w.screen", "DifficultyScreen");
            screen["components"] = {{{"type", "selectmode"}}};
            addToLevel(screen);
        }
        // Starts shown, so that its being hidden after a resume can be seen.
        addToLevel(plainObject("w.failpopup", "ChaserFailPopup", true));
        addWatcher("teachercaught11", {{"failcam", ref("w.failcam")}, {"playerrespwanposition", ref("w.respawn")},
                                       {"failpopup", ref("w.failpopup")}, {"points", points}},
                   true);
        loadLevel();
        startPlay();
    }
    teachercaught11& chaser() { return *watcher().getComponent<teachercaught11>(); }
    // A tolerance of 0.1 rather than equality, since the player may settle a little after being
    // moved.
    bool atRespawn() { return distance(player().position(), at("Respawn").position()) < 0.1f; }
};

struct Reach {
    int difficulty;
    float away;
    bool caught;
};

// One level: the difficulty is read from the store every frame.
TEST_F(Chaser, TheCatchingDistanceFollowsTheDifficultyWhicheverWayThePlayerFaces) {
    build(2);
    // Each distance is tried just inside and just outside its limit. The 0 rows follow difficulty
    // 4, so a reach of 5 has to come back down to 2; a stored 7 also gives 2.
    for (const Reach& r : {Reach{2, 1.9f, true}, Reach{2, 2.1f, false}, Reach{3, 3.9f, true}, Reach{3, 4.1f, false},
                           Reach{4, 4.9f, true}, Reach{4, 5.1f, false}, Reach{0, 1.9f, true}, Reach{0, 2.5f, false},
                           Reach{7, 2.5f, false}}) {
        for (float facing : {0.0f, 180.0f}) {
            SCOPED_TRACE("difficulty " + std::to_string(r.difficulty) + ", " + std::to_string(r.away) +
                         " away, facing " + std::to_string(facing));
            settings::setInt(world, "clowns", r.difficulty);
            // A catch leaves the camera shown, so it is hidden here or the next row would see the
            // last one's result.
            at("FailCamera").setActive(false);
            placePlayer(r.away, 0, facing);
            step();
            // Stored 3 gives a reach of 4 and stored 4 gives 5; the other values in the table give
            // 2.
            EXPECT_EQ(chaser().x, r.difficulty == 3 ? 4 : r.difficulty == 4 ? 5 : 2);
            EXPECT_EQ(atRespawn(), r.caught);
            EXPECT_EQ(shown("FailCamera"), r.caught);
        }
    }
}

TEST_F(Chaser, ACatchShowsTheFailCameraLosesAndPutsThePlayerBack) {
    build(2);
    placePlayer(1.5f, 90, 0);
    step();
    EXPECT_TRUE(atRespawn());
    EXPECT_TRUE(shown("FailCamera"));
    EXPECT_FALSE(shown("FailSound"));
    // The catch itself takes one frame, but the popup comes later; 130 frames allow it a little
    // over 2 seconds.
    ASSERT_GE(framesUntil([&] { return lostPopup(); }, 130), 0);
    EXPECT_EQ(world.timeScale(), 1.0f) << "no freeze after this catch";
}

TEST_F(Chaser, ResumingClosesTheFailurePopupAndCatchesCanRepeat) {
    build(2);
    placePlayer(1.5f, 0, 0);
    step();
    ASSERT_GE(framesUntil([&] { return lostPopup(); }, 130), 0);
    ASSERT_TRUE(tap("PopCanvas/LevelFailPopup/Resume"));
    EXPECT_FALSE(lostPopup());
    EXPECT_FALSE(canvasOn("PopCanvas"));
    EXPECT_TRUE(canvasOn("HUD"));
    EXPECT_FALSE(shown("FailCamera"));
    EXPECT_FALSE(shown("ChaserFailPopup"));
    EXPECT_TRUE(atRespawn());
    const std::size_t ads = momentAds();
    // The second catch has the player facing the other way and must do all that the first did,
    // including a new ad.
    placePlayer(1.0f, 0, 180);
    step();
    EXPECT_TRUE(atRespawn());
    EXPECT_TRUE(shown("FailCamera"));
    EXPECT_GT(momentAds(), ads);
    EXPECT_GE(framesUntil([&] { return lostPopup(); }, 130), 0);
}

TEST_F(Chaser, AfterResumingFromACatchTheLevelCanStillBeWon) {
    build(2);
    placePlayer(1.5f, 0, 0);
    step();
    ASSERT_GE(framesUntil([&] { return lostPopup(); }, 130), 0);
    ASSERT_TRUE(tap("PopCanvas/LevelFailPopup/Resume"));
    LevelManager& lm = *currentLevelManager(world);
    // The loss has to be taken back to Undecided first, so that the completed task can then decide
    // the level.
    EXPECT_EQ(lm.outcome(), LevelOutcome::Undecided);
    lm.TaskCompleted("Episode");
    EXPECT_EQ(lm.outcome(), LevelOutcome::Won);
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 130), 0);
    EXPECT_FALSE(lostPopup());
}

TEST_F(Chaser, ATimedLevelsCountdownRunsOnAfterResumingFromACatch) {
    build(2);
    LevelManager& lm = *currentLevelManager(world);
    // The countdown is switched on after loading, so the catch is what turns it off and the resume
    // what turns it on again.
    lm.isTimeTrial = true;
    lm.UseTimer = true;
    placePlayer(1.5f, 0, 0);
    step();
    EXPECT_FALSE(lm.UseTimer) << "the catch stops the countdown";
    ASSERT_GE(framesUntil([&] { return lostPopup(); }, 130), 0);
    ASSERT_TRUE(tap("PopCanvas/LevelFailPopup/Resume"));
    EXPECT_TRUE(lm.UseTimer);
}

TEST_F(Chaser, WithoutACatchTheResumeButtonDoesNotTakeBackAnotherLoss) {
    build(2);
    // At 20 units she neither catches nor follows, so the loss below comes from the level manager
    // alone.
    placePlayer(20.0f, 0, 0);
    step();
    LevelManager& lm = *currentLevelManager(world);
    lm.Failed();
    ASSERT_GE(framesUntil([&] { return lostPopup(); }, 130), 0);
    // The same button that takes back a catch leaves this loss standing, because no catch came
    // before it.
    ASSERT_TRUE(tap("PopCanvas/LevelFailPopup/Resume"));
    EXPECT_TRUE(lostPopup());
    EXPECT_EQ(lm.outcome(), LevelOutcome::Lost);
}

TEST_F(Chaser, APlayerBetweenTwoAndSevenIsFollowed) {
    build(2);
    placePlayer(5.0f, 45, 180);
    const Vec3 start = watcher().position();
    const std::size_t follows = logged("follow");
    step(60);
    // She follows in every one of the 60 frames, and covers about 1 unit in that second.
    EXPECT_GE(logged("follow"), follows + 60);
    EXPECT_NEAR(distance(watcher().position(), start), 1.0f, 0.1f);
    // Just past the limit of 7 the following stops, so the log count must stand still.
    placePlayer(7.5f, 0, 0);
    const std::size_t now = logged("follow");
    step(10);
    EXPECT_EQ(logged("follow"), now);
}

// Her patrol leg leads away from the player: the chase alone has to close the zone, down to the easy distance.
TEST_F(Chaser, OnEasyAChaseAgainstHerPatrolLegClosesTheLastMetresToACatch) {
    build(2, false, patrolPoints({Vec3(0, 0, -18)}));
    // Waiting for a speed above 1.5 makes sure she is really walking away. That is faster than the
    // chase at 1 unit a second, so a leg still in force would keep the gap from closing.
    ASSERT_GE(framesUntil([&] { return magnitude(agent().velocity()) > 1.5f; }, 60 * 6), 0) << "she sets off on her leg";
    placePlayer(6.0f, 0, 0);
    const int frames = framesUntil([&] { return shown("FailCamera"); }, 60 * 6);
    ASSERT_GE(frames, 0) << "the chase never closed to 2 units";
    // (6 - 2) / 1 is 4 seconds, or about 240 frames, within the limit of 360 above.
    EXPECT_NEAR(frames / 60.0f, 4.0f, 0.2f) << "from 6 units to 2 at one unit a second";
    EXPECT_TRUE(atRespawn());
}

TEST_F(Chaser, CreatingItStopsTime) {
    build(2);
    EXPECT_EQ(world.timeScale(), 1.0f) << "placed before the managers: the GameManager starts time again";
    // With the original turned off, the copy starts inactive too, and setActive marks the moment
    // at which it comes to life.
    at("Teacher").setActive(false);
    GameObject& copy = world.instantiate(at("Teacher"), &at("Teacher").root());
    copy.setActive(true);
    EXPECT_EQ(world.timeScale(), 0.0f);
    // The newest chaser replaces the first as the one that instacce returns.
    EXPECT_EQ(teachercaught11::instacce(world), copy.getComponent<teachercaught11>());
}

TEST_F(Chaser, WithoutTheDifficultyScreenTheDifficultyIsReadFromTheStoreWithoutErrors) {
    build(3);
    const std::size_t errors = world.errorCount();
    step(120);
    EXPECT_EQ(world.errorCount(), errors);
    EXPECT_EQ(chaser().x, 4);
}

TEST_F(Chaser, TheDifficultyScreenWhenThereIsToldTheStoredDifficulty) {
    build(4, true);
    selectmode& screen = *at("DifficultyScreen").getComponent<selectmode>();
    // Set to a value that is not stored, so that the 4 below must have been written in the next
    // frame.
    screen.speed = 0;
    step();
    EXPECT_EQ(screen.speed, 4);
    settings::setInt(world, "clowns", 3);
    step();
    // The screen is told the stored difficulty, 3, and not the reach of 4 derived from it.
    EXPECT_EQ(screen.speed, 3);
    EXPECT_EQ(chaser().x, 4);
}

}  // namespace
}  // namespace mg::minigame_test
