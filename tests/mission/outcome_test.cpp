// What follows from a level's state: the level-up popup with its stars and the saved progress, the fail popup,
// pause and resume, the popups' navigation buttons, the debug keys, and the advertisements of each moment.
#include "mission/level_roles.h"
#include "mission_fixture.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/log_watch.h"

using namespace mg;
using namespace mg::mission_test;

namespace {

// Below 5 s gives one star, between 5 and 10 two, between 10 and 50 three. The bounds belong to no
// range, so exactly 5, 10 or 50 s gives none, and neither does the 75 s beyond the last one. Zero
// seconds still earn one.
TEST(Stars, FollowTheRemainingTimeWithStrictBounds) {
    struct Case {
        float remaining;
        int stars;
    };
    const Case cases[] = {
        {3.2f, 1}, {0, 1},    {4.99f, 1},  {5, 0},     {5.01f, 2},  {7, 2},  {9.99f, 2},
        {10, 0},   {10.01f, 3}, {30, 3},   {49.99f, 3}, {50, 0},    {75, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(starsForRemainingTime(c.remaining), c.stars) << c.remaining << " s left";
}

class Outcome : public MissionLevel {
protected:
    // Plays to the last objective, finishing it with `left` seconds on its clock.
    void winWith(float left) {
        level().TaskCompleted("SitInCar");
        level().TaskCompleted("Drive");
        // Finishing Drive starts the next objective with its full limit, so the clock can be set
        // only after that report and before the last one, which freezes it.
        level().ObjectiveTimer = left;
        level().TaskCompleted("GetOutofCar");
    }
    std::vector<bool> stars() { return {shown("PopCanvas/LevelUpPopup/Star1"), shown("PopCanvas/LevelUpPopup/Star2"),
                                        shown("PopCanvas/LevelUpPopup/Star3")}; }
    Rigidbody& car() { return *at("Car").getComponent<Rigidbody>(); }
    Rigidbody& crate() { return *at("Crate").getComponent<Rigidbody>(); }
};

struct StarCase {
    float left;
    std::vector<bool> stars;
};

class StarsShown : public Outcome, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarsShown, TheLevelUpPopupOpensOneSecondAfterTheWinWithItsStars) {
    loadLevel();
    startPlay();
    winWith(GetParam().left);
    const std::int64_t won = world.frameCount();
    // The popup opens in the 60th frame after the win. One frame before that it is still closed
    // and vcont is still shown; opening it hides vcont.
    stepTo(won + 59);
    EXPECT_FALSE(shown("PopCanvas/LevelUpPopup"));
    EXPECT_TRUE(shown("vcont"));
    step();
    EXPECT_TRUE(shown("PopCanvas/LevelUpPopup"));
    EXPECT_TRUE(canvasOn("PopCanvas"));
    EXPECT_FALSE(shown("vcont"));
    EXPECT_EQ(stars(), GetParam().stars) << GetParam().left << " s left";
}

INSTANTIATE_TEST_SUITE_P(Table, StarsShown,
                         ::testing::Values(StarCase{3.2f, {true, false, false}}, StarCase{7, {true, true, false}},
                                           StarCase{30, {true, true, true}}, StarCase{50, {false, false, false}},
                                           StarCase{75, {false, false, false}}, StarCase{5, {false, false, false}},
                                           StarCase{10, {false, false, false}}));

// Here the clock is not set by hand: 12 of the 15 seconds run down frame by frame. The 3 s left
// are far enough from the 5 s bound that float rounding cannot change the single star.
TEST_F(Outcome, AWinPlayedOnTheClockRatesTheTimeThatWasLeft) {
    loadLevel();
    startPlay();
    level().TaskCompleted("SitInCar");
    level().TaskCompleted("Drive");
    step(12 * 60);  // 15 s limit, about 3 s left
    level().TaskCompleted("GetOutofCar");
    step(60);
    EXPECT_EQ(stars(), (std::vector<bool>{true, false, false}));
}

TEST_F(Outcome, AnUntimedLevelShowsThePopupWithoutStarsAndStillUnlocks) {
    levelFields()["isTimeTrial"] = false;
    loadLevel();
    startPlay();
    winWith(30);
    step(60);
    EXPECT_TRUE(shown("PopCanvas/LevelUpPopup"));
    EXPECT_EQ(stars(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(settings::getInt(world, "openlevel"), 4);
}

// Level 3 is played with level 3 as the highest one open, so the win raises openlevel to 4 and the
// money from 50 to 150. On the replay level 4 is open already and neither value moves.
TEST_F(Outcome, TheFirstWinUnlocksTheNextLevelAndPaysOnceAndIsSaved) {
    loadLevel();
    startPlay();
    winWith(30);
    EXPECT_EQ(settings::getInt(world, "openlevel"), 4) << "unlocked at the win, before the popup";
    EXPECT_EQ(settings::getInt(world, "MoneyAmount"), 150);
    EXPECT_TRUE(world.log().contains("4"));
    // One frame passes before the file is read. A second store opened on the same file can see
    // only what has been written there, not values held in memory.
    step();
    {
        // What another start of the game would read.
        StoreOpenResult again = SettingsStore::open(store.file());
        ASSERT_NE(again.store, nullptr) << again.error;
        EXPECT_EQ(again.store->getInt("openlevel"), 4);
        EXPECT_EQ(again.store->getInt("MoneyAmount"), 150);
    }
    // Playing level 3 again and winning again changes nothing.
    step(60);
    ASSERT_TRUE(tap("PopCanvas/LevelUpPopup/Reload"));
    ASSERT_EQ(world.activeSceneName(), kLevelScene);
    startPlay();
    winWith(30);
    step(60);
    EXPECT_TRUE(shown("PopCanvas/LevelUpPopup"));
    EXPECT_EQ(settings::getInt(world, "openlevel"), 4);
    EXPECT_EQ(settings::getInt(world, "MoneyAmount"), 150);
}

TEST_F(Outcome, WinningALevelBelowTheUnlockedOnePaysNothing) {
    // With level 6 open, winning level 3 unlocks nothing new, so the money stays at its starting
    // 50.
    settings::setInt(world, "openlevel", 6);
    loadLevel();
    startPlay();
    winWith(30);
    EXPECT_EQ(settings::getInt(world, "openlevel"), 6);
    EXPECT_EQ(settings::getInt(world, "MoneyAmount"), 50);
}

TEST_F(Outcome, AWinAndAFailInOneLevelEachShowTheirPopup) {
    loadLevel();
    startPlay();
    winWith(30);
    // A win does not shut out a later failure. The level-up popup is due after 60 frames and the
    // fail popup after 120, so 120 steps bring up both.
    level().Failed();
    step(120);
    EXPECT_TRUE(shown("PopCanvas/LevelUpPopup"));
    EXPECT_TRUE(shown("PopCanvas/LevelFailPopup"));
}

TEST_F(Outcome, PauseFreezesTheClockSlowsTheBodiesAndResumeUndoesIt) {
    loadLevel();
    startPlay();
    step(30);
    ASSERT_TRUE(tap("HUD/PauseButton"));
    const float frozen = level().ObjectiveTimer;
    EXPECT_FALSE(level().UseTimer);
    EXPECT_TRUE(shown("PopCanvas/PausePopup"));
    EXPECT_TRUE(canvasOn("PopCanvas"));
    EXPECT_FALSE(canvasOn("HUD"));
    EXPECT_FLOAT_EQ(car().drag, 10);
    EXPECT_FLOAT_EQ(crate().drag, 10);
    EXPECT_EQ(played("popup"), 1u);
    EXPECT_EQ(world.timeScale(), 1.0f) << "pausing does not stop game time";
    EXPECT_FALSE(tap("HUD/PauseButton")) << "the HUD is covered by the pause popup";
    step(120);
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, frozen);
    // Hidden by hand first, so that only the resume can be what shows it again.
    at("vcont").setActive(false);
    ASSERT_TRUE(tap("PopCanvas/PausePopup/Resume"));
    EXPECT_TRUE(level().UseTimer);
    EXPECT_FALSE(shown("PopCanvas/PausePopup"));
    EXPECT_FALSE(canvasOn("PopCanvas"));
    EXPECT_TRUE(canvasOn("HUD"));
    EXPECT_TRUE(canvasOn("PlayerControls"));
    EXPECT_FLOAT_EQ(car().drag, 0);
    EXPECT_FLOAT_EQ(crate().drag, 0);
    EXPECT_TRUE(shown("vcont")) << "every resume shows vcont";
    // One click comes from the start button and one from Resume; the pause button plays popup
    // instead.
    EXPECT_EQ(played("click"), 2u);
    step();
    EXPECT_LT(level().ObjectiveTimer, frozen);
}

// Resume turns the clock back on only for a timed level; otherwise pausing would give an untimed
// one a countdown to fail by.
TEST_F(Outcome, ResumingAnUntimedLevelLeavesTheClockOff) {
    levelFields()["isTimeTrial"] = false;
    loadLevel();
    startPlay();
    ASSERT_TRUE(tap("HUD/PauseButton"));
    ASSERT_TRUE(tap("PopCanvas/PausePopup/Resume"));
    EXPECT_FALSE(level().UseTimer);
}

TEST_F(Outcome, ReloadStartsTheSameLevelAfresh) {
    loadLevel();
    startPlay();
    level().TaskCompleted("SitInCar");
    // Kept only for comparing addresses: the reload replaces the manager, so this pointer must not
    // be dereferenced afterwards.
    const LevelManager* before = currentLevelManager(world);
    ASSERT_TRUE(tap("HUD/PauseButton"));
    ASSERT_TRUE(tap("PopCanvas/PausePopup/Reload"));
    EXPECT_EQ(world.activeSceneName(), kLevelScene);
    ASSERT_NE(currentLevelManager(world), nullptr);
    EXPECT_NE(currentLevelManager(world), before);
    EXPECT_EQ(level().ObjectiveName, "SitInCar");
    EXPECT_EQ(level().ObjectiveCompleted, 0);
    EXPECT_FALSE(canvasOn("HUD"));
    EXPECT_EQ(played("click"), 2u);
}

TEST_F(Outcome, HomeButtonsGoToTheMenu) {
    for (const char* button : {"PopCanvas/PausePopup/Home", "PopCanvas/LevelUpPopup/Home", "PopCanvas/LevelFailPopup/Home"}) {
        loadLevel();
        startPlay();
        // Cuts the button's name off its path, so PopCanvas/PausePopup/Home gives
        // PopCanvas/PausePopup, which decides how that popup is brought up.
        const std::string popup = std::string(button).substr(0, std::string(button).rfind('/'));
        if (popup == "PopCanvas/PausePopup") {
            ASSERT_TRUE(tap("HUD/PauseButton"));
        } else if (popup == "PopCanvas/LevelUpPopup") {
            winWith(30);
        } else {
            level().Failed();
        }
        // Long enough for the slowest of the three, the fail popup with its 120 frames.
        step(120);
        ASSERT_TRUE(tap(button)) << button;
        EXPECT_EQ(world.activeSceneName(), "Menu") << button;
    }
}

TEST_F(Outcome, NextLevelStoresTheUnlockedLevelAndLandsOnTheLevelSelect) {
    loadLevel();
    startPlay();
    winWith(30);
    step(60);
    ASSERT_TRUE(tap("PopCanvas/LevelUpPopup/Next"));
    // setLevel asks for "characterselection", then the button asks for "levelselecion": the last request of a
    // frame wins.
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
    EXPECT_TRUE(world.log().contains("scene load of \"characterselection\" replaced by \"levelselecion\""));
    EXPECT_EQ(settings::getInt(world, "key"), 4);
    EXPECT_EQ(currentLevelManager(world), nullptr) << "the level is gone";
}

TEST_F(Outcome, NextLevelFromALevelThatDidNotUnlockKeepsTheSelection) {
    loadLevel();
    startPlay();
    // Called directly because without a win the popup with its Next button is closed. Level 4 is
    // still locked, so key stays at 3, yet the scene change happens all the same.
    game().onNextLevel();
    step();
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
    EXPECT_EQ(settings::getInt(world, "key"), 3);
}

TEST_F(Outcome, RateButtonsOnlyClick) {
    loadLevel();
    startPlay();
    // Both the canvas and the popup have to be on before its buttons can be tapped, and nothing in
    // this test opens them by itself.
    at("PopCanvas").getComponent<Canvas>()->setEnabled(true);
    at("PopCanvas/RateUsPopup").setActive(true);
    ASSERT_TRUE(tap("PopCanvas/RateUsPopup/RateUs"));
    ASSERT_TRUE(tap("PopCanvas/RateUsPopup/Later"));
    EXPECT_EQ(played("click"), 3u);
    EXPECT_EQ(world.activeSceneName(), kLevelScene);
    EXPECT_TRUE(shown("PopCanvas/RateUsPopup"));
}

TEST_F(Outcome, ReleasingZeroFailsAndReleasingOneWins) {
    loadLevel();
    startPlay();
    releaseKey("0");
    step(120);
    EXPECT_TRUE(shown("PopCanvas/LevelFailPopup"));
    EXPECT_FALSE(shown("PopCanvas/LevelUpPopup"));
    loadLevel();
    startPlay();
    // Down and up are queued 30 frames apart, so that an effect of the press would show before the
    // release. The win comes in the step after the release, the popup 60 frames later.
    world.input().queueKeyDown("1");
    step(30);
    EXPECT_EQ(settings::getInt(world, "openlevel"), 3) << "holding the key does nothing; the release does";
    world.input().queueKeyUp("1");
    step();
    EXPECT_EQ(settings::getInt(world, "openlevel"), 4);
    step(60);
    EXPECT_TRUE(shown("PopCanvas/LevelUpPopup"));
}

// With the time scale at 0 a release brings no fail popup even after 200 frames. Once time runs
// again a fresh release works as usual, and 130 frames cover the 120 the popup needs.
TEST_F(Outcome, TheTestKeysWaitWhileAPanelHasFrozenTheGame) {
    loadLevel();
    startPlay();
    world.setTimeScale(0);  // a shop or inventory panel is open
    releaseKey("0");
    step(200);
    EXPECT_FALSE(shown("PopCanvas/LevelFailPopup"));
    EXPECT_EQ(settings::getInt(world, "openlevel"), 3);
    world.setTimeScale(1);
    releaseKey("0");
    step(130);
    EXPECT_TRUE(shown("PopCanvas/LevelFailPopup"));
}

TEST_F(Outcome, TheFrameRateIsAskedForEveryFrame) {
    loadLevel();
    step();
    EXPECT_EQ(world.time().targetFrameRate, 300);
}

// ---- advertisements ----

TEST_F(Outcome, EachMomentShowsARewardedVideoWhenOneIsAvailable) {
    // Start, pause, resume, win and fail are the five moments, each asking for one show. The steps
    // between them give every moment a frame of its own, so the frame of the last request tells
    // which moment made it.
    loadLevel();
    EXPECT_EQ(adRequests(AdRequestKind::LoadRewardedVideo), 1u) << "asked for when the level is created";
    startPlay();
    ASSERT_NE(lastShow(), nullptr);
    EXPECT_EQ(lastShow()->kind, AdRequestKind::ShowRewardedVideo);
    EXPECT_EQ(lastShow()->frame, 242);
    EXPECT_EQ(lastShow()->result, AdResult::Showing);
    step(5);
    ASSERT_TRUE(tap("HUD/PauseButton"));
    EXPECT_EQ(lastShow()->frame, world.frameCount());
    step(5);
    ASSERT_TRUE(tap("PopCanvas/PausePopup/Resume"));
    EXPECT_EQ(lastShow()->frame, world.frameCount());
    step(5);
    winWith(30);
    EXPECT_EQ(lastShow()->frame, world.frameCount());
    step(5);
    level().Failed();
    EXPECT_EQ(lastShow()->frame, world.frameCount());
    EXPECT_EQ(adRequests(AdRequestKind::ShowRewardedVideo), 5u);
    EXPECT_EQ(adRequests(AdRequestKind::ShowInterstitial), 0u);
}

TEST_F(Outcome, WithoutAVideoEachMomentShowsAnInterstitial) {
    // Configured before the level loads, so that its first request already finds no video. The
    // same five moments then each fall back to an interstitial.
    AdSimulation noVideo;
    noVideo.rewardedAvailable = false;
    ASSERT_TRUE(adsOf(world).configure(noVideo));
    loadLevel();
    startPlay();
    step(5);
    ASSERT_TRUE(tap("HUD/PauseButton"));
    step(5);
    ASSERT_TRUE(tap("PopCanvas/PausePopup/Resume"));
    step(5);
    winWith(30);
    step(5);
    level().Failed();
    EXPECT_EQ(adRequests(AdRequestKind::ShowInterstitial), 5u);
    EXPECT_EQ(adRequests(AdRequestKind::ShowRewardedVideo), 0u);
    EXPECT_EQ(lastShow()->result, AdResult::Showing);
}

class VideoSkip : public Outcome {
protected:
    // Fails the level and waits 130 frames, a little over the 120 the popup takes. ASSERT_TRUE
    // leaves only this function when it fails; the calling test goes on.
    void failAndWaitForThePopup() {
        loadLevel();
        startPlay();
        level().Failed();
        step(130);
        ASSERT_TRUE(shown("PopCanvas/LevelFailPopup"));
    }
};

TEST_F(VideoSkip, AWatchedVideoSkipsToTheNextUnlockedLevel) {
    // With level 5 open, the level after the played 3 is within reach, so key moves to 4 when the
    // video has ended.
    settings::setInt(world, "openlevel", 5);
    failAndWaitForThePopup();
    ASSERT_TRUE(tap("PopCanvas/LevelFailPopup/SkipByVideo"));
    EXPECT_EQ(adsOf(world).subscriptionCount(), 1u);
    EXPECT_EQ(lastShow()->kind, AdRequestKind::ShowRewardedVideo);
    EXPECT_EQ(played("click"), 2u);
    EXPECT_EQ(world.activeSceneName(), kLevelScene) << "nothing happens before the video has been watched";
    step(3);
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
    EXPECT_EQ(settings::getInt(world, "key"), 4);
}

// openlevel is left at 3, so level 4 is locked: the watched video still changes the scene, but key
// does not move.
TEST_F(VideoSkip, ASkipFromALockedNextLevelStillLandsOnTheLevelSelect) {
    failAndWaitForThePopup();
    ASSERT_TRUE(tap("PopCanvas/LevelFailPopup/SkipByVideo"));
    step(3);
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
    EXPECT_EQ(settings::getInt(world, "key"), 3);
}

TEST_F(VideoSkip, AVideoClosedEarlySkipsNothing) {
    AdSimulation closesEarly;
    closesEarly.watchedToEnd = false;
    ASSERT_TRUE(adsOf(world).configure(closesEarly));
    failAndWaitForThePopup();
    ASSERT_TRUE(tap("PopCanvas/LevelFailPopup/SkipByVideo"));
    step(5);
    EXPECT_EQ(world.activeSceneName(), kLevelScene);
    EXPECT_TRUE(shown("PopCanvas/LevelFailPopup"));
}

// The first press leaves a subscription behind although no video was shown, and it outlives its
// level. When a video is watched later, that old subscription can still be answered and must not
// act once its level is gone, or it would throw the player out of the new one.
TEST_F(VideoSkip, WithoutAVideoThePressDoesNothingAndALaterVideoNeverReachesAGoneLevel) {
    AdSimulation noVideo;
    noVideo.rewardedAvailable = false;
    ASSERT_TRUE(adsOf(world).configure(noVideo));
    failAndWaitForThePopup();
    ASSERT_TRUE(tap("PopCanvas/LevelFailPopup/SkipByVideo"));
    step(5);
    EXPECT_EQ(world.activeSceneName(), kLevelScene);
    EXPECT_TRUE(shown("PopCanvas/LevelFailPopup"));
    EXPECT_EQ(adsOf(world).subscriptionCount(), 1u) << "the subscription is never removed";
    // The player reloads; in the new level a video becomes available and the start button shows it.
    ASSERT_TRUE(tap("PopCanvas/LevelFailPopup/Reload"));
    ASSERT_EQ(world.activeSceneName(), kLevelScene);
    ASSERT_TRUE(adsOf(world).configure(AdSimulation{}));
    adsOf(world).loadRewardedVideo();
    startPlay();
    ASSERT_EQ(lastShow()->kind, AdRequestKind::ShowRewardedVideo);
    step(5);
    EXPECT_EQ(world.activeSceneName(), kLevelScene) << "the old level's skip must not act on the new level";
    EXPECT_EQ(settings::getInt(world, "key"), 3);
    EXPECT_TRUE(canvasOn("HUD"));
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(VideoSkip, PressingTwiceSubscribesTwiceAndTheNextLevelIsAskedForTwice) {
    settings::setInt(world, "openlevel", 5);
    failAndWaitForThePopup();
    GameObject& skip = at("PopCanvas/LevelFailPopup/SkipByVideo");
    // Pressed directly, twice before the next step, so that both presses land in one frame.
    ui().press(skip);
    ui().press(skip);
    step();
    EXPECT_EQ(adsOf(world).subscriptionCount(), 2u);
    const test_support::LogWatch fresh(world.log());
    step(3);
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
    // Both subscriptions answer the one video, so the pair of scene requests is made twice. key
    // still ends at 4 and not 5: the second answer does not advance it further.
    EXPECT_EQ(fresh.count("scene load of \"characterselection\" replaced by \"levelselecion\""), 2u);
    EXPECT_EQ(settings::getInt(world, "key"), 4);
}

}  // namespace
