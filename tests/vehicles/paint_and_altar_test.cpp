// Wet paint and the blood-bowl altar. Touching the paint pots recolours the player's clothes (only the player
// does). At the altar the drop button shows only when the night inventory's bowl in hand is shown; when the level
// has no inventory (no bowl object referenced, or it was destroyed) the bowl counts as not held.
#include "action_fixture.h"

namespace mg::action_test {
namespace paint_and_altar_cases {

constexpr Vec3 kSpot{-6, 1, 0};

class WetPaint : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        addToLevel(dressed("ep.shirt", "Shirt", "Clean"));
        addToLevel(dressed("ep.trousers", "Trousers", "Clean"));
        addToLevel(taggedProp("ep.stone", "Stone", "Untagged", kSpot + Vec3(0, 0, 8)));
        addToLevel(triggerObject("ep.zone", "PaintPots", kSpot, "Kap",
                        {{"ChanegMaterial", "Paint"}, {"PlayerMaterial", {ref("ep.shirt"), ref("ep.trousers")}}}));
        loadLevel();
        startPlay();
    }
};

TEST_F(WetPaint, ThePlayerTouchingThePotsGetsTheClothesRecoloured) {
    walkTo(kSpot);
    EXPECT_EQ(materialOf("Shirt"), "Paint");
    EXPECT_EQ(materialOf("Trousers"), "Paint");
}

TEST_F(WetPaint, AnythingElseTouchingThePotsLeavesTheClothesClean) {
    moveProp("Stone", kSpot);
    EXPECT_EQ(materialOf("Shirt"), "Clean");
}

class Altar : public ActionLevel {
protected:
    void build(bool bowlShown, bool referenceBowl) {
        Json hand = plainObject("ep.hand", "Hand");
        hand["children"] = {plainObject("ep.bowl", "BowlInHand", bowlShown)};
        addToLevel(hand);
        Json drop = plainObject("ep.drop", "DropPanel");
        drop["children"] = {button("ep.btn", "Drop", "", "", false)};
        addToCanvas(drop);
        addToLevel(triggerObject("ep.zone", "Altar", kSpot, "bloodbowldrop",
                        {{"btn", ref("ep.btn")}, {"bloodbowlinhand", referenceBowl ? ref("ep.bowl") : Json()}}));
        loadLevel();
        startPlay();
    }
    bool dropShown() { return shown("EpisodeCanvas/DropPanel/Drop"); }
    // Lines the altar wrote to the log (a fault it ran into is logged naming it).
    std::size_t altarLogLines() const {
        std::size_t n = 0;
        for (const auto& l : world.log().lines())
            if (l.text.find("bloodbowldrop") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(Altar, WalkingInWithTheBowlInHandShowsTheDropButton) {
    build(true, true);
    walkTo(kSpot);
    EXPECT_TRUE(dropShown());
}

// The edge-case list: entering without the blood bowl in hand shows no button.
TEST_F(Altar, WalkingInWithoutTheBowlShowsNoButton) {
    build(false, true);
    walkTo(kSpot);
    EXPECT_FALSE(dropShown());
}

TEST_F(Altar, ABowlShownButCarriedByAHiddenHandIsNotHeld) {
    build(true, true);
    at("Hand").setActive(false);
    walkTo(kSpot);
    EXPECT_FALSE(dropShown());
}

TEST_F(Altar, ALevelWithoutTheInventoryCountsTheBowlAsNotHeld) {
    build(true, false);
    walkTo(kSpot);
    EXPECT_FALSE(dropShown());
    EXPECT_EQ(altarLogLines(), 0u) << "no inventory is not a fault: the bowl is simply not held";
    EXPECT_TRUE(shown("Altar")) << "the altar goes on working";
}

TEST_F(Altar, ABowlDestroyedWithItsInventoryCountsAsNotHeldAndNothingCrashes) {
    build(true, true);
    world.destroy(at("Hand"));
    step();
    walkTo(kSpot);
    EXPECT_FALSE(dropShown());
    walkTo(kSpot + Vec3(0, 0, 6));
    walkTo(kSpot);
    EXPECT_FALSE(dropShown());
    EXPECT_EQ(altarLogLines(), 0u);
}

}  // namespace paint_and_altar_cases
}  // namespace mg::action_test
