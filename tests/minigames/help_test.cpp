// The scare scene: when the wife walks in, the dummy plays "scare" on the scene camera with the controls and
// the rest hidden, and 2 seconds later everything is back; anyone else walks through unnoticed.
#include "home_fixture.h"

namespace mg::minigame_test {
namespace {

// Places the controller on a trigger volume with two tagged characters standing clear of it, and
// wires in the things the scene hides or shows. Tests move a character into the volume, then use
// sceneOn and sceneOff to check the whole switch at once.
class Scare : public HomeEpisode {
protected:
    void SetUp() override {
        HomeEpisode::SetUp();
        addToLevel(animatedModel("s.dummy", "Spider", {"scare"}));
        Json cam = plainObject("s.cam", "ScareCamera", false);
        cam["components"] = {{{"type", "Camera"}, {"fields", {{"depth", 3}}}}};
        addToLevel(cam);
        addToLevel(plainObject("s.others", "Others"));
        addCharacter("s.wife", "Wife", "wife", Vec3(10, 0.9f, 10));
        addCharacter("s.burglar", "Burglar", "enemy", Vec3(-10, 0.9f, 10));
        addTriggerController("help", Vec3(6, 1, 0),
                             {{"dummy", ref("s.dummy")}, {"cutcam", ref("s.cam")}, {"vcontrols", ref("vcont")},
                              {"mbcontrols", ref("playerControls")}, {"others", ref("s.others")}});
        loadLevel();
        startPlay();
    }
    // Not the opposite of sceneOff: if just some of the four objects have switched, both return
    // false.
    bool sceneOn() {
        return shown("ScareCamera") && !shown("Others") && !shown("PlayerControls") && !shown("vcont");
    }
    bool sceneOff() { return !shown("ScareCamera") && shown("Others") && shown("PlayerControls") && shown("vcont"); }
};

TEST_F(Scare, TheWifeWalkingInPlaysTheScareForTwoSeconds) {
    moveCharacter("Wife", Vec3(6, 1, 0));
    EXPECT_EQ(pose("Spider"), "scare");
    EXPECT_TRUE(sceneOn());
    // moveCharacter has already made 2 steps, so this is frame 118 and the next check is frame
    // 122, on either side of the 120 frames in two seconds.
    step(116);
    EXPECT_TRUE(sceneOn());
    step(4);
    EXPECT_TRUE(sceneOff());
}

TEST_F(Scare, EveryEntryPlaysItAgain) {
    moveCharacter("Wife", Vec3(6, 1, 0));
    step(130);
    ASSERT_TRUE(sceneOff());
    // She has to leave first, because the scene starts on entering the volume, not on standing in
    // it.
    moveCharacter("Wife", Vec3(10, 1, 10));
    moveCharacter("Wife", Vec3(6, 1, 0));
    EXPECT_TRUE(sceneOn());
}

TEST_F(Scare, OthersWalkThroughUnnoticed) {
    walkTo(Vec3(6, 0, 0));
    moveCharacter("Burglar", Vec3(6, 1, 0.5f));
    step(5);
    EXPECT_EQ(pose("Spider"), "Rest");
    EXPECT_TRUE(sceneOff());
}

}  // namespace
}  // namespace mg::minigame_test
