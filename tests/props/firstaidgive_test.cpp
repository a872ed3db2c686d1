// Giving first aid: the action button only with the kit in hand; using it completes objective "8".
#include "props_fixture.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Sets up a patient zone with its before and after figures, a kit that starts out of hand and a
// hidden action button, then walks the player up with and without the kit. The kit object's active
// state stands for carrying it and decides whether the button appears. Pressing the button swaps
// the figures, uses up the kit and moves the level on to its next objective.
class FirstAid : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        // The second objective gives the level somewhere to go: completing "8" shows as the count
        // moving from 1 to 2.
        untimedObjectives({"8", "9"});
        addToLevel(plainObject("kit", "KitInHand", false));
        addToLevel(plainObject("patient1", "Hurt"));
        addToLevel(plainObject("patient2", "Treated", false));
        addToLevel(plainObject("blood", "Blood"));
        addPlainButton("kitPanelButton", "KitPanelButton");
        addToLevel(triggerObject("fa", "Patient", Vec3(6, 1, 0), "firstaidgive",
                 {{"firdaidinhand", ref("kit")},
                  {"firstaidaction", ref("aid")},
                  {"patient1", ref("patient1")},
                  {"patient2", ref("patient2")},
                  {"bloodparticle", ref("blood")},
                  {"firstaidbtninpanel", ref("kitPanelButton")}}));
        addButton("aid", "GiveAid", "fa", "firstaidgive", "firstaidactionbtnfun", false);
    }
};

TEST_F(FirstAid, WalkingUpWithoutTheKitShowsNoActionButton) {
    loadLevel();
    startPlay();
    putPlayer(Vec3(6, 1, 0), 3);
    EXPECT_FALSE(shown("HUD/GiveAid"));
}

TEST_F(FirstAid, WithTheKitInHandTheButtonTreatsThePatientAndCompletesTheObjective) {
    loadLevel();
    startPlay();
    // The kit is put in hand before the walk-up, so that it is already there when the zone is
    // entered.
    at("KitInHand").setActive(true);
    putPlayer(Vec3(6, 1, 0), 3);
    ASSERT_TRUE(shown("HUD/GiveAid"));
    ASSERT_TRUE(press("GiveAid"));
    EXPECT_EQ(level().CurrentObjectiveCount, 2) << "objective 8 done, 9 loaded";
    EXPECT_FALSE(shown("KitInHand"));
    // The panel's button stays in place but can no longer be used, so the spent kit cannot be
    // taken out again from there.
    EXPECT_FALSE(component<Button>("HUD/KitPanelButton").interactable());
    EXPECT_TRUE(shown("Treated"));
    EXPECT_FALSE(shown("Hurt"));
    EXPECT_FALSE(shown("Blood"));
    EXPECT_FALSE(shown("HUD/GiveAid"));
}

}  // namespace
