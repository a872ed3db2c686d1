// The passport decision: the application set-up shows when the volume is entered; approving wins and rejecting
// loses, each a second after the press with its view shown meanwhile; both buttons go with the decision.
#include "panel_fixture.h"

using namespace mg;
using namespace mg::panel_test;

namespace {

// Plays the passport decision from loading the level to its outcome. The desk's volume carries the
// component, the canvas holds the application, stamps, views and buttons, and the buttons call
// pass or failed on the desk. A press switches the views at once, and the result follows 60 frames
// later, so the tests check the frame before and the frame itself. The saved open level tells the
// outcomes apart: it goes from 3 to 4 on a win and stays at 3 on a loss.
const Vec3 kDesk{6, 1, 0};

class PassportDesk : public PanelLevel {
protected:
    void SetUp() override {
        PanelLevel::SetUp();
        const Json fields = {{"passsystem", {{"ref", "pp.system"}}}, {"curpass", {{"ref", "pp.current"}}},
                             {"passcam", {{"ref", "pp.cam"}}},       {"accept", {{"ref", "pp.stampOk"}}},
                             {"reject", {{"ref", "pp.stampNo"}}},    {"gm", {{"ref", "gmObj"}}},
                             {"button1", {{"ref", "pp.approve"}}},   {"button2", {{"ref", "pp.refuse"}}},
                             {"passaccept", {{"ref", "pp.accepted"}}}, {"passreject", {{"ref", "pp.rejected"}}}};
        addToLevel(triggerObject("pp.desk", "PassportDesk", kDesk, "passportapplication", fields));
        Json cam = plainObject("pp.cam", "PassCam", false);
        cam["components"] = {{{"type", "Camera"}}};
        addToLevel(cam);
        // The set-up starts hidden as a whole, but the application and both buttons are on inside
        // it, so they appear as soon as it does. The stamps and result views are off until a
        // decision turns them on.
        Json system = plainObject("pp.system", "PassSystem", false);
        system["children"] = {plainObject("pp.current", "Application"),
                              plainObject("pp.stampOk", "StampApproved", false),
                              plainObject("pp.stampNo", "StampRejected", false),
                              plainObject("pp.accepted", "AcceptedView", false),
                              plainObject("pp.rejected", "RejectedView", false),
                              buttonObject("pp.approve", "Approve", true, Json::array({binding("pp.desk", "pass")})),
                              buttonObject("pp.refuse", "Refuse", true, Json::array({binding("pp.desk", "failed")}))};
        addCanvas("pp.canvas", "PassportCanvas", {system});
    }
    // Returns with the player in the volume and one more frame stepped, so the set-up is already
    // visible to the test.
    void atTheDesk() {
        loadAndStart();
        walkTo(kDesk);
        step();
    }
    std::string desk(const std::string& part) { return "PassportCanvas/PassSystem/" + part; }
};

TEST_F(PassportDesk, TheCameraIsOnAndTheControlsGoneFromTheStart) {
    // Loads without starting play, so what is checked comes from the desk's creation and not from
    // the player's arrival.
    untimedObjectives({"Episode"});
    loadLevel();
    EXPECT_TRUE(shown("PassCam"));
    EXPECT_TRUE(stickFrozen()) << "the desk took the controls away when it was created";
    EXPECT_FALSE(shown("HUD/PauseButton"));
    EXPECT_FALSE(shown("PassportCanvas/PassSystem"));
}

TEST_F(PassportDesk, EnteringTheVolumeShowsTheApplication) {
    atTheDesk();
    EXPECT_TRUE(shown(desk("Application")));
    EXPECT_TRUE(shown(desk("Approve")));
    EXPECT_TRUE(shown(desk("Refuse")));
}

TEST_F(PassportDesk, ApprovingShowsTheAcceptedViewAndWinsOneSecondLater) {
    atTheDesk();
    ASSERT_TRUE(tap(desk("Approve")));
    // The second is counted from the frame reached by the tap: at 59 frames the view is still up,
    // and the 60th ends it.
    const std::int64_t pressed = world.frameCount();
    EXPECT_FALSE(shown(desk("Approve")));
    EXPECT_FALSE(shown(desk("Refuse"))) << "no second decision can follow";
    EXPECT_FALSE(shown(desk("Application")));
    EXPECT_TRUE(shown(desk("StampApproved")));
    EXPECT_TRUE(shown(desk("AcceptedView")));
    stepTo(pressed + 59);
    EXPECT_TRUE(shown(desk("AcceptedView"))) << "the view stays during the second";
    EXPECT_EQ(savedOpenLevel(), 3) << "not won yet";
    step();
    EXPECT_FALSE(shown("PassportCanvas/PassSystem"));
    // The level is saved in the same frame as the win, while the popup needs letOutcomeShow first.
    EXPECT_EQ(savedOpenLevel(), 4) << "the win unlocks the next level";
    letOutcomeShow();
    EXPECT_TRUE(wonPopup());
    EXPECT_FALSE(lostPopup());
}

TEST_F(PassportDesk, RejectingShowsTheRejectedViewAndLosesOneSecondLater) {
    atTheDesk();
    ASSERT_TRUE(tap(desk("Refuse")));
    const std::int64_t pressed = world.frameCount();
    EXPECT_FALSE(shown(desk("Approve")));
    EXPECT_FALSE(shown(desk("Refuse")));
    EXPECT_TRUE(shown(desk("StampRejected")));
    EXPECT_TRUE(shown(desk("RejectedView")));
    // The loss keeps the same timing as the win: still shown at frame 59, gone at 60.
    stepTo(pressed + 59);
    EXPECT_TRUE(shown("PassportCanvas/PassSystem"));
    step();
    EXPECT_FALSE(shown("PassportCanvas/PassSystem"));
    letOutcomeShow();
    EXPECT_TRUE(lostPopup());
    EXPECT_FALSE(wonPopup());
    EXPECT_EQ(savedOpenLevel(), 3);
}

TEST_F(PassportDesk, EnteringAgainShowsTheSetUpButNotTheButtonsOrTheApplication) {
    atTheDesk();
    ASSERT_TRUE(tap(desk("Refuse")));
    // Seventy frames outlast the 60 of the decision, so the set-up has closed before the player
    // leaves.
    step(70);
    ASSERT_FALSE(shown("PassportCanvas/PassSystem"));
    // The player has to leave the volume first, because only a new entry shows the set-up again.
    // The buttons and application were switched off one by one by the decision, so showing their
    // parent does not bring them back.
    walkTo(Vec3(0, 1, 0));
    walkTo(kDesk);
    step();
    EXPECT_TRUE(shown("PassportCanvas/PassSystem"));
    EXPECT_FALSE(shown(desk("Approve")));
    EXPECT_FALSE(shown(desk("Refuse")));
    EXPECT_FALSE(shown(desk("Application")));
}

}  // namespace
