// Doors the player opens and closes: by walking into their zone, or with the action button a zone shows.
#include "props_fixture.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Places trigger zones and buttons around one animated door, moves the player, the car or a loose
// ball through them, and reads the door's animation state, the visible buttons, the sounds and the
// log. A zone usually shows a HUD button, and the button calls back into the zone's component, so
// zone and button refer to each other by id. Tests add their own zone to the shared door before
// loadLevel(), then move things and step so that the triggers are noticed.
class Doors : public PropsLevel {
protected:
    // Runs before each test loads its level, so a test can still add to the scene. The door
    // carries the states of several zone classes, and reports "Rest" until one of them is played.
    void SetUp() override {
        PropsLevel::SetUp();
        addDoor("door", "Door", {"close", "khulja", "open", "openjail", "free", "ex"});
        addToLevel(plainObject("doorSound", "DoorSound", false));
    }
};

TEST_F(Doors, TheCloseButtonShowsWhileThePlayerIsInsideAndClosesTheDoorWithFiveSecondsOfSound) {
    // The zone refers to "hand" before addButton() has described it; the ids are only matched up
    // when the level loads, so the order of adding does not matter.
    addToLevel(triggerObject("dc", "DoorZone", Vec3(6, 1, 0), "doorclose",
             {{"doorToOpen", ref("door")}, {"hand", ref("hand")}, {"dooropensound", ref("doorSound")}}));
    addButton("hand", "Hand", "dc", "doorclose", "actionbtndoor", false);
    loadLevel();
    startPlay();
    EXPECT_FALSE(shown("HUD/Hand"));
    walkTo(Vec3(6, 1, 0));
    step(2);
    ASSERT_TRUE(shown("HUD/Hand"));
    ASSERT_TRUE(press("Hand"));
    step();
    EXPECT_EQ(animState("Door"), "close");
    EXPECT_TRUE(shown("DoorSound"));
    // Five seconds are 300 frames. This stops just short of them with the sound still on, and the
    // ten frames after it cross the mark.
    step(60 * 5 - 5);
    EXPECT_TRUE(shown("DoorSound"));
    step(10);
    EXPECT_FALSE(shown("DoorSound"));
    walkTo(Vec3(0, 1, 0));
    step(2);
    EXPECT_FALSE(shown("HUD/Hand"));
}

TEST_F(Doors, ASecondPressDuringTheSoundLetsTheFirstRoutineStillSwitchItOffOnTime) {
    addToLevel(triggerObject("dc", "DoorZone", Vec3(6, 1, 0), "doorclose",
             {{"doorToOpen", ref("door")}, {"hand", ref("hand")}, {"dooropensound", ref("doorSound")}}));
    addButton("hand", "Hand", "dc", "doorclose", "actionbtndoor", false);
    loadLevel();
    startPlay();
    putPlayer(Vec3(6, 1, 0));
    ASSERT_TRUE(press("Hand"));
    step(120);
    ASSERT_TRUE(press("Hand"));
    // 120 + 180 frames reach the end of the first press's five seconds. The second press is only
    // three seconds old, so a restarted wait would still have the sound on here.
    step(60 * 3);  // 5 s after the first press
    EXPECT_FALSE(shown("DoorSound"));
}

TEST_F(Doors, TheShutZoneTakesTheControlsAwayAndItsButtonGivesThemBackAndSwitchesTheZoneOff) {
    addToLevel(sound("shutSound", "DoorSlam"));
    // The zone gets a reference to itself as shutdoortrig, which is the object the button later
    // switches off.
    addToLevel(triggerObject("dct", "ShutZone", Vec3(6, 1, 0), "doorclosetrig",
             {{"dumdoor", ref("door")},
              {"btndoor", ref("shut")},
              {"shutdoortrig", ref("dct")},
              {"audioclip", ref("shutSound")},
              {"gm", ref("gmObj")}}));
    addButton("shut", "Shut", "dct", "doorclosetrig", "shudoor", false);
    loadLevel();
    startPlay();
    // Makes sure the controls were there to begin with; otherwise the check inside the zone would
    // pass without the zone doing anything.
    ASSERT_TRUE(controlsGiven());
    walkTo(Vec3(6, 1, 0));
    step(2);
    EXPECT_TRUE(shown("HUD/Shut"));
    EXPECT_FALSE(controlsGiven());
    ASSERT_TRUE(press("Shut"));
    step();
    EXPECT_EQ(animState("Door"), "close");
    EXPECT_FALSE(shown("ShutZone"));
    EXPECT_FALSE(shown("HUD/Shut"));
    EXPECT_TRUE(controlsGiven());
    EXPECT_EQ(played("DoorSlam"), 1u);
}

TEST_F(Doors, AnythingLeavingTheShutZoneHidesItsButtonEvenWithThePlayerStillInside) {
    // The explicit extent leaves room for the ball at (7, 1, 1) beside the player at (6, 1, 0).
    addToLevel(triggerObject("dct", "ShutZone", Vec3(6, 1, 0), "doorclosetrig",
             {{"dumdoor", ref("door")}, {"btndoor", ref("shut")}, {"shutdoortrig", ref("dct")}, {"gm", ref("gmObj")}},
             Vec3(4, 2, 4)));
    addButton("shut", "Shut", "dct", "doorclosetrig", "shudoor", false);
    // The ball needs both collider and body to set off the trigger. Without gravity it stays at
    // the height it is put at, so it leaves the zone only when the test moves it.
    addToLevel(Json{{"name", "Ball"},
             {"position", {30, 1, 0}},
             {"components",
              {{{"type", "Collider"}, {"fields", {{"shape", "Sphere"}, {"radius", 0.3}}}},
               {{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}}}}});
    loadLevel();
    startPlay();
    putPlayer(Vec3(6, 1, 0));
    ASSERT_TRUE(shown("HUD/Shut"));
    at("Ball").setPosition(Vec3(7, 1, 1));
    // The entry has to be noticed before the ball is moved off again, or there would be no exit to
    // react to.
    step(3);
    at("Ball").setPosition(Vec3(30, 1, 0));
    step(3);
    EXPECT_FALSE(shown("HUD/Shut"));
}

TEST_F(Doors, TheOpeningDoorOpensForThePlayerOnlyAndLogsEveryEntry) {
    addToLevel(triggerObject("dop", "OpeningZone", Vec3(6, 1, 0), "dooropening", {{"dummy", ref("door")}}));
    loadLevel();
    startPlay();
    // The car goes first: its entry is logged but leaves the door at "Rest". It is then taken
    // away, so the opening that follows can only come from the player.
    putCar(Vec3(6, 1, 0), 4);
    EXPECT_EQ(animState("Door"), "Rest");
    EXPECT_EQ(logged("asdsd"), 1u);
    putCar(Vec3(30, 1, 30), 4);
    putPlayer(Vec3(6, 1, 0), 4);
    EXPECT_EQ(animState("Door"), "khulja");
    EXPECT_EQ(logged("asdsd"), 2u);
}

TEST_F(Doors, TwoQuickPassesThroughTheOpenTriggerOpenCloseOpenCloseInOrder) {
    addToLevel(triggerObject("dot", "OpenZone", Vec3(6, 1, 0), "dooropentrig", {{"dumdoor", ref("door")}}));
    loadLevel();
    startPlay();
    std::vector<std::string> seen;
    for (int pass = 0; pass < 2; ++pass) {
        // Three frames a stop let each entry and exit register and the animator change state
        // before it is read.
        putPlayer(Vec3(6, 1, 0), 3);
        seen.push_back(animState("Door"));
        putPlayer(Vec3(0, 1, 0), 3);
        seen.push_back(animState("Door"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"open", "close", "open", "close"}));
}

TEST_F(Doors, AnythingAtTheJailShowsTheBreakOutButtonWhichFreesThePlayerAndClearsTheWay) {
    // addDoor() serves here for a second animated object, the player's animator, and the zone
    // refers to it under the id "player.anim".
    addDoor("player.anim", "PlayerAnimator", {"openjail"});
    addToLevel(plainObject("bars", "Bars"));
    addToLevel(triggerObject("jail", "Jail", Vec3(6, 1, 0), "jailbrak",
             {{"jdor", ref("door")}, {"jbtn", ref("jailButton")}, {"jdorobj", ref("bars")}, {"player", ref("player.anim")}}));
    addButton("jailButton", "Break", "jail", "jailbrak", "jai", false);
    loadLevel();
    startPlay();
    // The car is enough to bring up the button, although it is the player's animator that the
    // press then drives.
    putCar(Vec3(6, 1, 0), 4);
    ASSERT_TRUE(shown("HUD/Break"));
    ASSERT_TRUE(press("Break"));
    step();
    EXPECT_EQ(animState("PlayerAnimator"), "openjail");
    EXPECT_EQ(animState("Door"), "free");
    EXPECT_FALSE(shown("HUD/Break"));
    EXPECT_FALSE(shown("Bars"));
}

TEST_F(Doors, TheOvenButtonPlaysThePlayersExAnimation) {
    addDoor("player.anim", "PlayerAnimator", {"ex"});
    // No zone here: the component sits on a plain object and is reached through its button alone.
    addToLevel(withComponent("ovenObj", "Oven", "oven", {{"player", ref("player.anim")}}));
    addButton("ovenButton", "OvenButton", "ovenObj", "oven", "btnoven");
    loadLevel();
    startPlay();
    ASSERT_TRUE(press("OvenButton"));
    step();
    EXPECT_EQ(animState("PlayerAnimator"), "ex");
}

TEST_F(Doors, TheKeyPromptShowsWhenThePlayerWalksUpButNotForTheCar) {
    addToLevel(plainObject("keyPrompt", "KeyPrompt", false));
    addToLevel(triggerObject("kp", "KeyZone", Vec3(6, 1, 0), "keypick", {{"pickkey1", ref("keyPrompt")}}));
    loadLevel();
    startPlay();
    putCar(Vec3(6, 1, 0), 4);
    EXPECT_FALSE(shown("KeyPrompt"));
    // With the car gone again, the prompt can only be the player's doing.
    putCar(Vec3(30, 1, 30), 4);
    putPlayer(Vec3(6, 1, 0), 4);
    EXPECT_TRUE(shown("KeyPrompt"));
}

}  // namespace
