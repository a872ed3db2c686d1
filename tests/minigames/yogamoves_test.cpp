// The two yoga poses: each button works once; the second pose wins the level 4 seconds after its press.
#include "minigame_fixture.h"

#include "platform/ui/button.h"

namespace mg::minigame_test {
namespace {

// Sets up the two pose buttons with their camera, offer and controls, then plays the level by
// tapping and counting frames at 60 a second. The first pose plays an animation and after 3
// seconds swaps the yoga camera for the offer. The second one ends the yoga 4 seconds after its
// press, hands over to the real controls and leads to the win popup. Each press locks its own
// button only.
class Yoga : public MinigameLevel {
protected:
    // The objects are described before loadLevel, and the controller finds them by the ids given
    // in its fields. The camera, the controls and the offer start hidden, so a test that sees one
    // of them knows that the controller switched it on.
    void SetUp() override {
        MinigameLevel::SetUp();
        addToLevel(animatedModel("ep.dummy", "Dummy", {"yoga1"}));
        addToLevel(plainObject("ep.cam", "YogaCamera", false));
        addToLevel(plainObject("ep.controls", "RealControls", false));
        Json set = plainObject("ep.system", "YogaSystem");
        set["children"] = {button("ep.d1", "Pose1", "ep.object", "btn"), button("ep.d2", "Pose2", "ep.object", "btn1")};
        Json offer = plainObject("ep.next", "Offer", false);
        addToCanvas(set);
        addToCanvas(offer);
        addController("yogamoves", "ep.ctl",
                      {{"dummy", ref("ep.dummy")}, {"d1", ref("ep.d1")}, {"d2", ref("ep.d2")}, {"btnnext", ref("ep.next")},
                       {"yogasystem", ref("ep.system")}, {"realcontrols", ref("ep.controls")}, {"gm", ref("gmObj")},
                       {"yogacam", ref("ep.cam")}});
        loadLevel();
        startPlay();
    }
    // Asks whether the button accepts a press, not whether it is visible: a used pose stays on the
    // screen but is locked.
    bool clickable(const std::string& path) { return at(path).getComponent<Button>()->interactable(); }
};

TEST_F(Yoga, TheFirstPoseOffersTheSecondThreeSecondsLaterAndTheSecondWinsFourSecondsAfterItsPress) {
    EXPECT_TRUE(shown("YogaCamera"));
    ASSERT_TRUE(tap("EpisodeCanvas/YogaSystem/Pose1"));
    EXPECT_EQ(pose("Dummy"), "yoga1");
    EXPECT_FALSE(clickable("EpisodeCanvas/YogaSystem/Pose1"));
    // 179 frames are one short of 3 seconds, so the offer has to appear in exactly the 180th.
    step(179);
    EXPECT_FALSE(shown("EpisodeCanvas/Offer"));
    step();
    EXPECT_TRUE(shown("EpisodeCanvas/Offer"));
    EXPECT_FALSE(shown("YogaCamera"));
    ASSERT_TRUE(tap("EpisodeCanvas/YogaSystem/Pose2"));
    EXPECT_FALSE(clickable("EpisodeCanvas/YogaSystem/Pose2"));
    // The same bracket for 4 seconds: nothing has changed at frame 239 and all has at frame 240.
    step(239);
    EXPECT_TRUE(shown("EpisodeCanvas/YogaSystem"));
    EXPECT_FALSE(shown("RealControls"));
    step();
    EXPECT_FALSE(shown("EpisodeCanvas/YogaSystem"));
    EXPECT_TRUE(shown("RealControls"));
    // The win popup follows the end of the yoga with a delay of its own, so it is given up to 61
    // frames.
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 61), 0);
    EXPECT_EQ(unlocked(), 4);
}

// The second pose does not ask for the first; pressed again it is locked and starts nothing more.
TEST_F(Yoga, TheSecondPoseAloneStillWinsAndWorksOnce) {
    const std::size_t before = momentAds();
    ASSERT_TRUE(tap("EpisodeCanvas/YogaSystem/Pose2"));
    // The tap reports success on the locked button too, so its result says nothing about whether
    // the pose started again; the advertisement count below does.
    ASSERT_TRUE(tap("EpisodeCanvas/YogaSystem/Pose2"));
    // 4 seconds for the pose and 61 frames for the popup, 301 frames in all.
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 4 * 60 + 61), 0);
    // Long enough for a second win, had the second press started one, to show its advertisement as
    // well.
    step(5 * 60);
    EXPECT_EQ(momentAds() - before, 1u) << "one success, one advertisement";
    EXPECT_TRUE(clickable("EpisodeCanvas/YogaSystem/Pose1"));
}

}  // namespace
}  // namespace mg::minigame_test
