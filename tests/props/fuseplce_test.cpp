// The fuse box: the button with the fuse in hand; placing it lights the lamp and completes the objective.
#include "props_fixture.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Puts a fuse box zone in the level with a lamp, a fuse that starts out of hand and a hidden
// button, and tries it without and with the fuse. The fuse is checked twice, when something
// arrives and again when the button is pressed. Only with it does a press light the lamp, switch
// off button and box, and complete the objective named in the component.
class FuseBox : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        untimedObjectives({"Fuse", "After"});
        addToLevel(plainObject("fuse", "FuseInHand", false));
        addToLevel(plainObject("lamp", "Lamp", false));
        addToLevel(triggerObject("fb", "FuseBox", Vec3(6, 1, 0), "fuseplce",
                 {{"btn", ref("place")}, {"lightt", ref("lamp")}, {"ObjectiveName", "Fuse"}, {"fuse", ref("fuse")}}));
        addButton("place", "PlaceFuse", "fb", "fuseplce", "lightfnn", false);
    }
};

TEST_F(FuseBox, WithoutTheFuseTheBoxOffersNothingAndAPressDoesNothing) {
    loadLevel();
    startPlay();
    putCar(Vec3(6, 1, 0), 3);
    EXPECT_FALSE(shown("HUD/PlaceFuse"));
    // Shown by hand, since the box did not offer it, to prove that the press itself also checks
    // for the fuse.
    at("HUD/PlaceFuse").setActive(true);
    ASSERT_TRUE(press("PlaceFuse"));
    EXPECT_FALSE(shown("Lamp"));
    EXPECT_TRUE(shown("FuseBox"));
    // The count starts at 1, so 1 means that "Fuse" is still the open objective.
    EXPECT_EQ(level().CurrentObjectiveCount, 1);
}

TEST_F(FuseBox, WithTheFuseInHandPlacingItLightsTheLampAndCompletesTheObjective) {
    loadLevel();
    startPlay();
    at("FuseInHand").setActive(true);
    putCar(Vec3(6, 1, 0), 3);
    ASSERT_TRUE(shown("HUD/PlaceFuse")) << "anything arriving with the fuse carried shows the button";
    ASSERT_TRUE(press("PlaceFuse"));
    EXPECT_TRUE(shown("Lamp"));
    EXPECT_FALSE(shown("HUD/PlaceFuse"));
    EXPECT_FALSE(shown("FuseBox"));
    EXPECT_EQ(level().CurrentObjectiveCount, 2);
}

}  // namespace
