// The jog: taps alternate the runners' two animations and refill the meter; 0.95 wins and empty loses, each at
// once, with its sound, once.
#include "minigame_fixture.h"

namespace mg::minigame_test {
namespace {

// Sets up four runners with the same clips, a meter and one tap button, and activates the
// controller after play has begun. The tests tap or wait until the meter reaches one of its ends,
// then check the sound at once and the popup about two seconds later.
class Jog : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        for (const char* who : {"You", "Friend1", "Friend2", "Friend3"})
            addToLevel(animatedModel(std::string("ep.") + who, who, {"yoga", "yoga1", "Idle"}));
        Json panel = plainObject("ep.panel", "JogPanel");
        panel["children"] = {meterImage("ep.mask", "Mask"), button("ep.tap", "Tap", "ep.object", "btn")};
        addToCanvas(panel);
        addController("joging", "ep.ctl",
                      {{"AM", ref("audio")}, {"myPlayer", ref("ep.You")}, {"y1", ref("ep.Friend1")}, {"y2", ref("ep.Friend2")},
                       {"y3", ref("ep.Friend3")}, {"GM", ref("gmObj")}, {"Mask", ref("ep.mask")}},
                      false);
        loadLevel();
        startPlay();
        at("Episode").setActive(true);
    }
    static constexpr const char* kMask = "EpisodeCanvas/JogPanel/Mask";
    static constexpr const char* kTap = "EpisodeCanvas/JogPanel/Tap";
};

TEST_F(Jog, StartingTakesTheWalkingControlsAway) {
    EXPECT_FALSE(canvasOn("PlayerControls"));
    // Compared almost exactly, so no frame may have drained the meter yet.
    EXPECT_FLOAT_EQ(fill(kMask), 0.3f);
}

TEST_F(Jog, TapsAlternateYogaAndYoga1OnAllFourRunnersStartingWithYoga) {
    // Five taps go through the pair twice and begin a third round, so a change that happened just
    // once would show.
    const char* expected[] = {"yoga", "yoga1", "yoga", "yoga1", "yoga"};
    for (const char* e : expected) {
        ASSERT_TRUE(tap(kTap));
        for (const char* who : {"You", "Friend1", "Friend2", "Friend3"}) EXPECT_EQ(pose(who), e) << who;
    }
}

TEST_F(Jog, SixtyFiveTapsAreNotEnoughButKeepingOnWinsWithTheWinSoundOnce) {
    // The climb from 0.3 to 0.95 is 0.65, so staying short after 65 taps means a tap nets less
    // than 0.01 after the drain.
    ASSERT_TRUE(tapTimes(kTap, 65));
    step();
    EXPECT_LT(fill(kMask), 0.95f);
    EXPECT_FALSE(wonPopup());
    int taps = 65;
    // Compared as double because 0.95f is slightly below 0.95: a float comparison could end the
    // loop on a value that falls short. The cap of 120 keeps a stuck meter from looping forever.
    while (!(static_cast<double>(fill(kMask)) >= 0.95) && taps < 120) {
        ASSERT_TRUE(tap(kTap));
        ++taps;
    }
    step();
    EXPECT_EQ(pose("You"), "Idle");
    EXPECT_EQ(played("win"), 1u);
    step(120);
    EXPECT_TRUE(wonPopup());
    EXPECT_EQ(played("win"), 1u);
    EXPECT_GE(logged("level clear"), 1u);
    // Emptying the meter after the win sets up the losing condition, and 200 frames are enough for
    // a loss popup to appear if the controller still reacted.
    setFill(kMask, 0);
    step(200);
    EXPECT_FALSE(lostPopup()) << "the first outcome is the only one";
    EXPECT_EQ(unlocked(), 4);
}

TEST_F(Jog, AnEmptyMeterLosesAtOnceWithTheLoseSoundOnce) {
    ASSERT_GE(framesUntil([&] { return fill(kMask) == 0.0f; }, 2000), 0);
    EXPECT_EQ(played("lose"), 1u);
    EXPECT_EQ(pose("You"), "Idle");
    // Two seconds and one frame, the delay between the outcome and its popup.
    step(121);
    EXPECT_TRUE(lostPopup());
    EXPECT_EQ(played("lose"), 1u);
    EXPECT_EQ(unlocked(), 3);
}

}  // namespace
}  // namespace mg::minigame_test
