// The button pranks: walking into the prank spot takes the controls away and opens the prank panel with its
// close-up camera; the birthday blast wins 3 seconds after its press (the blast and the cream at 1 second), the
// spider scare cuts to the second camera with a scream and wins 3 seconds after its press.
#include "action_fixture.h"

namespace mg::action_test {
namespace pranks_cases {

constexpr Vec3 kPrankSpot{-5, 1, 0};

// Wires a birthdayblast trigger to a friend model, two pieces of clothing and a button panel. The
// fuse, the blast and the panel start inactive (the false argument), so a later check that one is
// shown proves the prank switched it on.
class BirthdayBlast : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        addToLevel(animatedModel("ep.friend", "Friend", {"blast"}));
        addToLevel(plainObject("ep.fire", "Fuse", false));
        addToLevel(plainObject("ep.blast", "Blast", false));
        addToLevel(cameraObject("ep.cam", "CloseUp"));
        addToLevel(dressed("ep.shirt", "Shirt", "Clean"));
        addToLevel(dressed("ep.trousers", "Trousers", "Clean"));
        Json panel = plainObject("ep.panel", "PrankPanel", false);
        // The press is wired by name: the button targets the object ep.zone and calls vlast, which
        // has to match the op registered in birthdayblast::reflect.
        panel["children"] = {button("ep.btn", "Prank", "ep.zone", "vlast")};
        addToCanvas(panel);
        // The keys have to be the field names registered in birthdayblast::reflect.
        addToLevel(triggerObject("ep.zone", "PrankSpot", kPrankSpot, "birthdayblast",
                        {{"playerai", ref("ep.friend")}, {"fire", ref("ep.fire")}, {"gm", ref("gmObj")},
                         {"birthcanvas", ref("ep.panel")}, {"bircam", ref("ep.cam")}, {"btn", ref("ep.btn")},
                         {"blast", ref("ep.blast")}, {"ChanegMaterial", "Cream"},
                         {"PlayerMaterial", {ref("ep.shirt"), ref("ep.trousers")}}}));
        loadLevel();
        startPlay();
    }
};

TEST_F(BirthdayBlast, WalkingInTakesTheControlsAndOpensThePanelWithTheCloseUp) {
    EXPECT_FALSE(shown("EpisodeCanvas/PrankPanel"));
    walkTo(kPrankSpot);
    EXPECT_TRUE(shown("EpisodeCanvas/PrankPanel"));
    EXPECT_TRUE(shown("CloseUp"));
    EXPECT_FALSE(controlsGiven());
}

TEST_F(BirthdayBlast, ThePrankBlowsUpTheCakeAfterASecondAndWinsTwoSecondsLater) {
    walkTo(kPrankSpot);
    ASSERT_TRUE(tap("EpisodeCanvas/PrankPanel/Prank"));
    EXPECT_EQ(pose("Friend"), "blast");
    EXPECT_TRUE(shown("Fuse"));
    EXPECT_FALSE(shown("EpisodeCanvas/PrankPanel/Prank")) << "the button goes once pressed";
    // A second is 60 steps here: after 59 the first wait in pranksuc is still running, and the
    // 60th ends it, so the blast, the cream and the end of the fuse arrive together.
    step(59);
    EXPECT_FALSE(shown("Blast"));
    EXPECT_EQ(materialOf("Shirt"), "Clean");
    step();
    EXPECT_TRUE(shown("Blast"));
    EXPECT_FALSE(shown("Fuse"));
    EXPECT_EQ(materialOf("Shirt"), "Cream");
    EXPECT_EQ(materialOf("Trousers"), "Cream");
    // A baseline, so that only the change brought by the win is measured.
    const std::size_t ads = momentAds();
    // The second wait lasts 2 seconds, 119 + 1 = 120 steps; with the 60 before it that makes 180
    // steps from the press.
    step(119);
    EXPECT_EQ(momentAds(), ads);
    step();
    EXPECT_EQ(momentAds(), ads + 1) << "the success is reported 3 seconds after the press";
    // The popup need not be up on the frame that reports the success, so it is awaited for up to
    // 61 frames; a result of 0 or more means it appeared.
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 61), 0);
    EXPECT_EQ(unlocked(), 4);
    EXPECT_EQ(coins(), 150);
}

TEST_F(BirthdayBlast, WithoutThePressNothingBlowsUpAndTheLevelGoesOn) {
    walkTo(kPrankSpot);
    // 600 steps are 10 seconds, well past the 3 the prank takes, so the blast is not merely late:
    // entering the spot does not start pranksuc, the press does.
    step(600);
    EXPECT_FALSE(shown("Blast"));
    EXPECT_EQ(materialOf("Shirt"), "Clean");
    EXPECT_FALSE(wonPopup());
}

class SpiderScare : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        addToLevel(animatedModel("ep.victim", "Victim", {"scare"}));
        addToLevel(cameraObject("ep.cam", "CloseUp"));
        addToLevel(cameraObject("ep.cam2", "ReactionCamera"));
        addToLevel(soundObject("ep.scream", "Scream", "scream"));
        Json panel = plainObject("ep.panel", "PrankPanel", false);
        panel["children"] = {button("ep.btn", "Prank", "ep.zone", "vlast")};
        addToCanvas(panel);
        addToLevel(triggerObject("ep.zone", "PrankSpot", kPrankSpot, "spider",
                        {{"playerai", ref("ep.victim")}, {"gm", ref("gmObj")}, {"birthcanvas", ref("ep.panel")},
                         {"bircam", ref("ep.cam")}, {"btn", ref("ep.btn")}, {"bircam2", ref("ep.cam2")},
                         {"audioclip", ref("ep.scream")}}));
        loadLevel();
        startPlay();
    }
};

TEST_F(SpiderScare, ThePrankCutsToTheReactionWithAScreamAndWinsThreeSecondsLater) {
    walkTo(kPrankSpot);
    // Checked before the press, so that finding it hidden afterwards shows a real cut from one
    // camera to the other.
    EXPECT_TRUE(shown("CloseUp"));
    EXPECT_FALSE(controlsGiven());
    ASSERT_TRUE(tap("EpisodeCanvas/PrankPanel/Prank"));
    EXPECT_EQ(pose("Victim"), "scare");
    EXPECT_FALSE(shown("CloseUp"));
    EXPECT_TRUE(shown("ReactionCamera"));
    EXPECT_FALSE(shown("EpisodeCanvas/PrankPanel/Prank"));
    EXPECT_EQ(played("scream"), 1u);
    const std::size_t ads = momentAds();
    // 179 + 1 = 180 steps, the full 3 seconds, since no step is run between the tap and this wait.
    step(179);
    EXPECT_EQ(momentAds(), ads);
    step();
    EXPECT_EQ(momentAds(), ads + 1) << "the success is reported 3 seconds after the press";
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 61), 0);
}

}  // namespace pranks_cases
}  // namespace mg::action_test
