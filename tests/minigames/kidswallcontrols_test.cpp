// The wall designs of the children's room: walking in shows the chooser and the wall camera with the HUD away;
// a design button leaves exactly that design on the wall and closes the set-up a second later.
#include "home_fixture.h"

namespace mg::minigame_test {
namespace {

// Fixture for the wall designs. SetUp() builds three designs under one "Decoration" parent, a
// hidden chooser with a button for each design, and a hidden camera, then starts play. Walking
// into the trigger opens the set-up, and a design button ends it.
class WallDesigns : public HomeEpisode {
protected:
    void SetUp() override {
        HomeEpisode::SetUp();
        Json system = plainObject("k.system", "Decoration");
        // Only the first design is on the wall at the start, so picking the second or third has to
        // switch one off as well as one on.
        system["children"] = {plainObject("k.bt1", "Design1", true), plainObject("k.bt2", "Design2", false),
                              plainObject("k.bt3", "Design3", false)};
        addToLevel(system);
        Json cam = plainObject("k.cam", "WallCamera", false);
        cam["components"] = {{{"type", "Camera"}, {"fields", {{"depth", 3}}}}};
        addToLevel(cam);
        Json chooser = plainObject("k.chooser", "Chooser", false);
        chooser["children"] = {button("k.d1", "First", "ep.object", "design1"), button("k.d2", "Second", "ep.object", "design2"),
                               button("k.d3", "Third", "ep.object", "design3")};
        addToCanvas(chooser);
        // Someone other than the player, placed away from the trigger, for the test that only the
        // player opens the chooser.
        addCharacter("k.mum", "Mum", "wife", Vec3(10, 0.9f, 10));
        addTriggerController("kidswallcontrols", Vec3(6, 1, 0),
                             {{"bt1", ref("k.bt1")}, {"bt2", ref("k.bt2")}, {"bt3", ref("k.bt3")},
                              {"curdecor", ref("k.chooser")}, {"gm", ref("gmObj")}, {"system", ref("k.system")},
                              {"designcam", ref("k.cam")}});
        loadLevel();
        startPlay();
    }
    // Counts all three designs, so that a test notices one left on beside the chosen one, as well
    // as none at all.
    int designsOnWall() {
        int n = 0;
        for (const char* d : {"Decoration/Design1", "Decoration/Design2", "Decoration/Design3"}) n += shown(d) ? 1 : 0;
        return n;
    }
};

TEST_F(WallDesigns, WalkingInShowsTheChooserAndTheWallCameraWithTheHudAway) {
    EXPECT_TRUE(canvasOn("HUD"));
    walkTo(Vec3(6, 0, 0));
    EXPECT_TRUE(shown("EpisodeCanvas/Chooser"));
    EXPECT_TRUE(shown("WallCamera"));
    EXPECT_FALSE(canvasOn("HUD"));
}

TEST_F(WallDesigns, OnlyThePlayerOpensTheChooser) {
    moveCharacter("Mum", Vec3(6, 1, 0));
    step(5);
    EXPECT_FALSE(shown("EpisodeCanvas/Chooser"));
    EXPECT_TRUE(canvasOn("HUD"));
}

TEST_F(WallDesigns, EachDesignButtonLeavesExactlyItsDesignAndClosesASecondLater) {
    for (int design = 1; design <= 3; ++design) {
        SCOPED_TRACE("design " + std::to_string(design));
        // Each round ends with the decoration and the chooser hidden. Both are switched on again
        // here, or the next round's button couldn't be tapped.
        at("Decoration").setActive(true);
        at("EpisodeCanvas/Chooser").setActive(true);
        const char* buttons[] = {"First", "Second", "Third"};
        ASSERT_TRUE(tap(std::string("EpisodeCanvas/Chooser/") + buttons[design - 1]));
        EXPECT_EQ(designsOnWall(), 1);
        EXPECT_TRUE(shown("Decoration/Design" + std::to_string(design)));
        // The set-up closes after one second, or 60 frames. 58 steps stop just short of it, and
        // the 2 after that reach it.
        step(58);
        EXPECT_TRUE(shown("EpisodeCanvas/Chooser")) << "not at once";
        step(2);
        EXPECT_FALSE(shown("EpisodeCanvas/Chooser"));
        EXPECT_FALSE(shown("Decoration"));
        EXPECT_FALSE(shown("WallCamera"));
        EXPECT_TRUE(canvasOn("HUD"));
        // Asks for the design's own flag, because its parent "Decoration" is now inactive and
        // hides it. The choice is kept for when the parent is shown again.
        EXPECT_TRUE(at("Decoration/Design" + std::to_string(design)).activeSelf()) << "the chosen design stays";
    }
}

}  // namespace
}  // namespace mg::minigame_test
