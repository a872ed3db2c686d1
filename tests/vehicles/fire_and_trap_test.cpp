// The kitchen fire and the trap. Standing at the stove shows the extinguish panel and leaving hides it, also after
// the fire is out; its button sprays water that puts the flames out 3 seconds later, and the burnt pan goes 7
// seconds after that. The trap springs with its snap 4 seconds after it is created.
#include "action_fixture.h"

namespace mg::action_test {
namespace fire_and_trap_cases {

constexpr Vec3 kStove{-5, 1, 0};
constexpr Vec3 kAway{-5, 1, 6};

class KitchenFire : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        addToLevel(plainObject("ep.pan", "Pan"));
        addToLevel(plainObject("ep.fire", "Flames"));
        addToLevel(plainObject("ep.water", "Water", false));
        Json panel = plainObject("ep.panel", "FirePanel", false);
        panel["children"] = {button("ep.spray", "Spray", "ep.zone", "fireoff")};
        addToCanvas(panel);
        addToLevel(triggerObject("ep.zone", "Stove", kStove, "steal",
                        {{"firecanvas", ref("ep.panel")}, {"fireobj", ref("ep.pan")}, {"fire", ref("ep.fire")},
                         {"water", ref("ep.water")}}));
        loadLevel();
        startPlay();
    }
};

TEST_F(KitchenFire, ThePanelShowsAtTheStoveAndHidesWhenThePlayerWalksAway) {
    EXPECT_FALSE(shown("EpisodeCanvas/FirePanel"));
    walkTo(kStove);
    EXPECT_TRUE(shown("EpisodeCanvas/FirePanel"));
    walkTo(kAway);
    EXPECT_FALSE(shown("EpisodeCanvas/FirePanel"));
    walkTo(kStove);
    EXPECT_TRUE(shown("EpisodeCanvas/FirePanel"));
}

TEST_F(KitchenFire, TheWaterPutsTheFlamesOutAfterThreeSecondsAndThePanGoesSevenSecondsLater) {
    walkTo(kStove);
    ASSERT_TRUE(tap("EpisodeCanvas/FirePanel/Spray"));
    EXPECT_TRUE(shown("Water"));
    step(179);
    EXPECT_TRUE(shown("Flames"));
    step();
    EXPECT_FALSE(shown("Flames"));
    EXPECT_FALSE(shown("Water"));
    EXPECT_TRUE(shown("Pan"));
    step(419);
    EXPECT_TRUE(shown("Pan"));
    step();
    EXPECT_FALSE(shown("Pan"));
    EXPECT_FALSE(wonPopup()) << "putting the fire out is not an outcome";
}

TEST_F(KitchenFire, LeavingAfterTheFireIsOutStillHidesThePanelAndComingBackShowsItAgain) {
    walkTo(kStove);
    ASSERT_TRUE(tap("EpisodeCanvas/FirePanel/Spray"));
    step(700);
    ASSERT_FALSE(shown("Flames"));
    walkTo(kAway);
    EXPECT_FALSE(shown("EpisodeCanvas/FirePanel"));
    walkTo(kStove);
    EXPECT_TRUE(shown("EpisodeCanvas/FirePanel"));
}

class Trap : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        addToLevel(plainObject("ep.trap", "Jaws", false));
        addToLevel(soundObject("ep.snap", "Snap", "snap"));
        addController("trap", "ep.ctl", {{"mtrap", ref("ep.trap")}, {"audioclip", ref("ep.snap")}});
        loadLevel();
    }
};

TEST_F(Trap, TheTrapSpringsWithItsSnapFourSecondsAfterItIsCreated) {
    stepTo(levelFrame() + 239);
    EXPECT_FALSE(shown("Jaws"));
    EXPECT_EQ(played("snap"), 0u);
    step();
    EXPECT_TRUE(shown("Jaws"));
    EXPECT_EQ(played("snap"), 1u);
    step(600);
    EXPECT_EQ(played("snap"), 1u) << "the trap springs once";
}

}  // namespace fire_and_trap_cases
}  // namespace mg::action_test
