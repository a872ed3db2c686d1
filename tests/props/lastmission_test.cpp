// The final scene: the last button with the night inventory's first-aid kit in hand, the closing cutscene, the win
// and objective "13"; without a live night inventory the kit counts as not held.
#include "props_fixture.h"

#include "props/lastmission.h"

using namespace mg;
using namespace mg::props_test;

namespace {

class FinalScene : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        untimedObjectives({"13", "Extra"});
        addToLevel(plainObject("kit", "KitInHand", false));
        addPlainButton("kitPanel", "KitPanel");
        for (const char* id : {"bro2", "bro3"}) addToLevel(plainObject(id, id, false));
        addToLevel(plainObject("bro1", "bro1"));
        Json cut = plainObject("cutCam2", "ClosingCutscene", false);
        cut["components"] = {{{"type", "Camera"}, {"fields", {{"depth", 5}}}}};
        addToLevel(cut);
        addToLevel(triggerObject("final", "Brother", Vec3(6, 1, 0), "lastmission",
                 {{"lastbtn", ref("last")}, {"bro1", ref("bro1")}, {"bro2", ref("bro2")}, {"bro3", ref("bro3")},
                  {"ingamecutscene", ref("cutCam2")}, {"waittime", 2}}));
        addButton("last", "LastButton", "final", "lastmission", "lastbtnn", false);
    }
    // The night level's inventory controller, with the two fields the final scene reads.
    void addInventory() {
        addToLevel(withComponent("inv", "Inventory", "inventory", {{"firstaidpanelbtn", ref("kitPanel")}, {"firstaidinhandd", ref("kit")}}));
    }
};

TEST_F(FinalScene, WithTheKitInHandTheLastButtonPlaysTheClosingSceneAndWins) {
    addInventory();
    loadLevel();
    startPlay();
    EXPECT_EQ(lastmission::instance(world), at("Brother").getComponent<lastmission>());
    component<Button>("HUD/KitPanel").setInteractable(false);
    at("KitInHand").setActive(true);
    putPlayer(Vec3(6, 1, 0), 3);
    EXPECT_TRUE(component<Button>("HUD/KitPanel").interactable());
    ASSERT_TRUE(shown("HUD/LastButton"));
    ASSERT_TRUE(press("LastButton"));
    EXPECT_FALSE(shown("KitInHand"));
    EXPECT_FALSE(shown("bro1"));
    EXPECT_TRUE(shown("bro2"));
    EXPECT_TRUE(shown("bro3"));
    EXPECT_TRUE(shown("ClosingCutscene"));
    EXPECT_FALSE(shown("Player/PlayerCamera"));
    EXPECT_TRUE(shown("EventCamera"));
    EXPECT_FALSE(controlsGiven());
    // Objective "13" is reported after the win, which has decided the level already: the report changes nothing.
    EXPECT_EQ(level().CurrentObjectiveCount, 1);
    step(61);
    EXPECT_TRUE(wonPopup());
    step(60);
    EXPECT_FALSE(shown("ClosingCutscene"));
    EXPECT_TRUE(shown("Player/PlayerCamera"));
}

TEST_F(FinalScene, WithoutTheKitInHandOnlyThePanelButtonBecomesUsable) {
    addInventory();
    loadLevel();
    startPlay();
    component<Button>("HUD/KitPanel").setInteractable(false);
    putPlayer(Vec3(6, 1, 0), 3);
    EXPECT_TRUE(component<Button>("HUD/KitPanel").interactable());
    EXPECT_FALSE(shown("HUD/LastButton"));
}

TEST_F(FinalScene, WithoutALiveNightInventoryTheKitCountsAsNotHeldAndNothingFails) {
    loadLevel();
    startPlay();
    at("KitInHand").setActive(true);
    putPlayer(Vec3(6, 1, 0), 3);
    EXPECT_FALSE(shown("HUD/LastButton"));
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(FinalScene, AnInventorySwitchedOffIsNotLive) {
    addInventory();
    object("inv")["active"] = false;
    loadLevel();
    startPlay();
    at("KitInHand").setActive(true);
    putPlayer(Vec3(6, 1, 0), 3);
    EXPECT_FALSE(shown("HUD/LastButton"));
}

}  // namespace
