// The key-locked doors: the hand button shows for the player who holds the key; pressing it opens the door
// (animator trigger "close"), plays the door sound and uses up the key. lockeddoor completes its objective at once
// (showing the night inventory's item first where there is one); morguelockeddoor opens the morgue bed, completes
// its objective, fades the scene change and plays its dialogue; morduedoor needs no key and opens the bed.
#include "mission/level_roles.h"
#include "panel_fixture.h"
#include "minigames/lockeddoor.h"
#include "platform/audio/audio_source.h"
#include "platform/packages/screen_fader.h"

using namespace mg;
using namespace mg::panel_test;

namespace {

// The trigger volume sits here and walkUp() sends the player here, so moving this constant moves
// both. The door and bed models have their own positions in addDoor().
const Vec3 kDoorSpot{6, 1, 0};

// An animated object whose trigger "close" takes it from "Shut" to "Open".
Json animated(const std::string& id, const std::string& name, Vec3 at) {
    Json o = plainObject(id, name);
    o["position"] = {at.x, at.y, at.z};
    // The transition has duration 0, so there is no blend to wait for. Tests can therefore read
    // currentState() straight after a tap and find "Open".
    o["components"] = {{{"type", "Animator"},
                        {"fields",
                         {{"controller",
                           {{"parameters", {{{"name", "close"}, {"type", "trigger"}}}},
                            {"layers",
                             {{{"name", "Base"},
                               {"states", {{{"name", "Shut"}, {"loop", true}}, {{"name", "Open"}, {"loop", true}}}},
                               {"transitions",
                                {{{"from", "Shut"}, {"to", "Open"}, {"duration", 0},
                                  {"conditions", {{{"parameter", "close"}, {"mode", "If"}}}}}}}}}}}}}}}};
    return o;
}

// Fixture for all three door classes. addDoor() only describes the level as JSON, and a test may
// still change that description through object() or fieldsOf(). start() then loads it and begins
// play, so such edits have to come between the two calls. After start(), at() and shown() look at
// the running objects.
class KeyDoor : public PanelLevel {
protected:
    // The door `type` at kDoorSpot, the door and bed models, the hand and key buttons, the door sound, the held
    // key and the night inventory's spear; `fields` adds to or replaces the door's fields.
    void addDoor(const std::string& type, Json fields = Json::object()) {
        // These three references are common to every door type. The branches below add what the
        // type needs on top of them.
        Json base = {{"doorToOpen", {{"ref", "kd.door"}}}, {"hand", {{"ref", "kd.hand"}}}, {"dooropensound", {{"ref", "kd.sound"}}}};
        // morduedoor gets neither a key nor an objective name, which is why its tests expect the
        // current objective to stay as it is.
        if (type != "morduedoor") {
            base["key1"] = {{"ref", "kd.key"}};
            base["ObjectiveName"] = "OpenDoor";
        }
        if (type == "lockeddoor") {
            base["keypanelbtn"] = {{"ref", "kd.keyItem"}};
            base["spear"] = {{"ref", "kd.spear"}};
        } else {
            // Both morgue doors come through here, so morduedoor also has a bed to open.
            base["morguebed"] = {{"ref", "kd.bed"}};
        }
        if (type == "morguelockeddoor") {
            // The same key item button serves both locked doors, but under another field name:
            // keypanelbtn for lockeddoor, spearpanelbutton here.
            base["spearpanelbutton"] = {{"ref", "kd.keyItem"}};
            base["axe"] = {{"ref", "kd.axe"}};
            base["grany"] = {{"ref", "kd.grany"}};
            base["grany1"] = {{"ref", "kd.grany1"}};
            base["dialougeposimage"] = {{"ref", "kd.bubble"}};
            base["Tasskbarr"] = {{"ref", "kd.taskbar"}};
            base["diolugeopos"] = {{"ref", "kd.speech"}};
            // The times of 2 and 1 seconds set the dialogue's timeline in the morgue test: 120
            // frames for the first line and 60 for the second. Changing them shifts the frame
            // numbers expected there.
            base["dilogues"] = {{{"dialoguestrng", "Who opened the door?"}, {"dialoguetime", 2}, {"Speaker", {{"ref", "kd.nurse"}}}},
                                {{"dialoguestrng", "Run!"}, {"dialoguetime", 1}, {"Speaker", {{"ref", "kd.guard"}}}}};
        }
        // Merged after all the defaults, so a caller's entry wins. Passing {{"spear", nullptr}},
        // for example, replaces the reference to kd.spear with null.
        base.update(fields);
        addToLevel(triggerObject("kd.trigger", "DoorTrigger", kDoorSpot, type, base));
        Json door = animated("kd.door", "Door", Vec3(6, 1, 3));
        // The door model has a looping sound of its own, apart from kd.sound. The morgue test
        // checks that this source is disabled when the door opens.
        door["components"].push_back(Json{{"type", "AudioSource"}, {"fields", {{"playOnAwake", true}, {"loop", true}, {"clip", "creak"}}}});
        addToLevel(door);
        addToLevel(animated("kd.bed", "MorgueBed", Vec3(6, 0, 6)));
        // The sound object starts inactive, so seeing it shown proves that the press switched it
        // on. Its clip lasts 2 seconds, while the tests time how long the object stays active: 5
        // seconds for lockeddoor and 3 for morguelockeddoor.
        Json sound = plainObject("kd.sound", "DoorSound", false);
        sound["components"] = {{{"type", "AudioSource"}, {"fields", {{"clip", {{"name", "door"}, {"length", 2}}}}}}};
        // An active "HeldKey" stands for a player who holds the key. Objects passed false start
        // hidden, so that a test can see them appear; "GranyInBed" starts visible, so that it can
        // be seen to go.
        for (const Json& o : {sound, plainObject("kd.key", "HeldKey"), plainObject("kd.axe", "Axe", false),
                              plainObject("kd.grany", "Grany", false), plainObject("kd.grany1", "GranyInBed"),
                              plainObject("kd.nurse", "Nurse", false), plainObject("kd.guard", "Guard", false)})
            addToLevel(o);
        Json inventory = plainObject("kd.inventory", "Inventory");
        // The spear is a child of the inventory, so a test can remove the whole inventory and
        // leave the door with a reference to an object that is gone.
        inventory["children"] = {plainObject("kd.spear", "Spear", false)};
        addToLevel(inventory);
        Json speech = plainObject("kd.speech", "Speech");
        speech["components"] = {{{"type", "Text"}}};
        // The hand starts hidden and calls actionbtndoor on the trigger object. Tapping it in a
        // test therefore takes the same path as the player's press.
        addCanvas("kd.canvas", "DoorCanvas",
                  {buttonObject("kd.hand", "Hand", false, Json::array({binding("kd.trigger", "actionbtndoor")})),
                   buttonObject("kd.keyItem", "KeyItem"), plainObject("kd.bubble", "Bubble", false), speech,
                   plainObject("kd.taskbar", "TaskBar")});
    }
    void start() {
        // Two objectives are needed for completion to be visible: finishing "OpenDoor" makes
        // "Escape" the current one.
        untimedObjectives({"OpenDoor", "Escape"});
        loadLevel();
        startPlay();
    }
    void walkUp() {
        walkTo(kDoorSpot);
        step();
    }
    std::string doorState() { return at("Door").getComponent<Animator>()->currentState(); }
    std::string bedState() { return at("MorgueBed").getComponent<Animator>()->currentState(); }
    bool handShown() { return shown("DoorCanvas/Hand"); }
    bool keyItemUsable() { return at("DoorCanvas/KeyItem").getComponent<Button>()->interactable(); }
};

// ---- lockeddoor ----

TEST_F(KeyDoor, ThePlayerWithTheKeyGetsTheHandButtonWhichStaysAfterLeaving) {
    addDoor("lockeddoor");
    start();
    EXPECT_FALSE(handShown());
    walkUp();
    EXPECT_TRUE(handShown());
    // Only the entry into the trigger matters for the hand. Walking out is checked to make sure
    // that no exit step hides it.
    walkTo(Vec3(0, 1, 0));
    EXPECT_TRUE(handShown());
}

TEST_F(KeyDoor, WithoutTheKeyTheDoorOffersNothing) {
    addDoor("lockeddoor");
    // Edited in the level description before start(), so the key is inactive from the first frame
    // of play.
    object("kd.key")["active"] = false;
    start();
    walkUp();
    EXPECT_FALSE(handShown());
}

TEST_F(KeyDoor, TheHandOpensTheDoorUsesTheKeyAndCompletesTheObjective) {
    addDoor("lockeddoor");
    start();
    walkUp();
    // Guards the check further down: "Escape" proves a completion only if the level was still on
    // "OpenDoor" before the press.
    ASSERT_EQ(level().ObjectiveName, "OpenDoor");
    ASSERT_TRUE(tap("DoorCanvas/Hand"));
    // The frame of the press is the origin for the waits below. stepTo() counts from it, so the
    // checks in between don't shift the timing.
    const std::int64_t pressed = world.frameCount();
    EXPECT_TRUE(shown("Inventory/Spear")) << "the night inventory's item shows";
    EXPECT_EQ(doorState(), "Open");
    EXPECT_FALSE(handShown());
    EXPECT_TRUE(shown("DoorSound"));
    EXPECT_FALSE(keyItemUsable());
    EXPECT_FALSE(shown("HeldKey"));
    EXPECT_EQ(level().ObjectiveName, "Escape");
    // One second is 60 frames, so 5 seconds end at frame 300. The sound must still show at 299 and
    // be gone one step later.
    stepTo(pressed + 299);
    EXPECT_TRUE(shown("DoorSound"));
    step();
    EXPECT_FALSE(shown("DoorSound")) << "the door sound plays for 5 seconds";
    // Leaving and coming back makes a fresh entry into the trigger. Without it, a hidden hand
    // would only show that the press had hidden it.
    walkTo(Vec3(0, 1, 0));
    walkUp();
    EXPECT_FALSE(handShown()) << "the key is used up";
}

TEST_F(KeyDoor, WithoutAnInventoryTheOtherStepsStillRunInOrder) {
    // The null replaces the spear reference from addDoor(), as in a level that has no night
    // inventory.
    addDoor("lockeddoor", {{"spear", nullptr}});
    start();
    walkUp();
    ASSERT_TRUE(tap("DoorCanvas/Hand"));
    EXPECT_EQ(doorState(), "Open");
    EXPECT_FALSE(handShown());
    EXPECT_TRUE(shown("DoorSound"));
    EXPECT_FALSE(keyItemUsable());
    EXPECT_FALSE(shown("HeldKey"));
    EXPECT_EQ(level().ObjectiveName, "Escape");
    // A missing inventory is a normal set-up, so skipping it must not log an error either.
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(KeyDoor, AnInventoryGoneSinceIsSkippedToo) {
    addDoor("lockeddoor");
    start();
    // Destroyed after loading, so the door's field was set to a real object that has since gone.
    // This differs from the null field of the previous test and needs its own check.
    world.destroy(at("Inventory"));
    walkUp();
    ASSERT_TRUE(tap("DoorCanvas/Hand"));
    EXPECT_EQ(doorState(), "Open");
    EXPECT_EQ(level().ObjectiveName, "Escape");
    EXPECT_EQ(world.errorCount(), 0u);
}

// Tests the lookup on its own, without a door or a level. It returns the object only when the
// reference is set and the object belongs to the world passed in. The two other cases, a foreign
// world and an empty reference, both give null.
TEST(LiveInventoryItem, IsOnlyAnObjectOfTheRunningWorld) {
    World one;
    World two;
    GameObject& spear = one.createObject("Spear");
    const ObjectRef ref(spear);
    EXPECT_EQ(liveInventoryItem(ref, one), &spear);
    EXPECT_EQ(liveInventoryItem(ref, two), nullptr);
    EXPECT_EQ(liveInventoryItem(ObjectRef(), one), nullptr);
}

// ---- morguelockeddoor ----

struct MorgueEntryCase {
    // True when the "HeldKey" object is active at the start.
    bool key;
    // True when the key item's button can be pressed.
    bool itemUsable;
    // The expected result: whether the hand shows once the player has walked up.
    bool hand;
};

class MorgueEntry : public KeyDoor, public ::testing::WithParamInterface<MorgueEntryCase> {};

TEST_P(MorgueEntry, TheHandNeedsTheKeyAndItsUsableItem) {
    addDoor("morguelockeddoor");
    object("kd.key")["active"] = GetParam().key;
    // Index 1 has to be the Button in the list that buttonObject() builds. If the order of
    // components changes there, this line would set the flag on another component.
    object("kd.keyItem")["components"][1]["fields"]["interactable"] = GetParam().itemUsable;
    start();
    walkUp();
    EXPECT_EQ(handShown(), GetParam().hand);
}

// The full truth table of the two conditions. Only the row with both true expects the hand, so
// neither the key nor its usable item is enough alone.
INSTANTIATE_TEST_SUITE_P(Table, MorgueEntry,
                         ::testing::Values(MorgueEntryCase{true, true, true}, MorgueEntryCase{true, false, false},
                                           MorgueEntryCase{false, true, false}, MorgueEntryCase{false, false, false}));

// Follows one press along a single timeline, in frames after the tap: the bed at 180, the
// objective and first dialogue line at 540, the woman behind the fade at 600, the second line at
// 660 and the end at 720. Each stage starts from the one before, so a changed delay moves all
// later numbers.
TEST_F(KeyDoor, TheMorgueDoorOpensTheBedCompletesTheObjectiveFadesAndTalks) {
    addDoor("morguelockeddoor");
    start();
    walkUp();
    ASSERT_TRUE(tap("DoorCanvas/Hand"));
    const std::int64_t pressed = world.frameCount();
    EXPECT_EQ(doorState(), "Open");
    EXPECT_FALSE(handShown());
    EXPECT_FALSE(keyItemUsable());
    EXPECT_FALSE(shown("HeldKey"));
    EXPECT_FALSE(at("Door").getComponent<AudioSource>()->enabled()) << "the door's own sound stops";
    EXPECT_TRUE(shown("DoorSound"));
    EXPECT_EQ(bedState(), "Shut");
    // 3 seconds are 180 frames. The sound is off by then, and the bed is checked one step later.
    stepTo(pressed + 180);
    EXPECT_FALSE(shown("DoorSound"));
    step();
    EXPECT_EQ(bedState(), "Open") << "3 seconds after the door, the bed";
    EXPECT_EQ(level().ObjectiveName, "OpenDoor");
    // 180 frames for the bed plus 6 × 60 for the wait give 540.
    stepTo(pressed + 540);
    EXPECT_EQ(level().ObjectiveName, "Escape") << "6 seconds after the bed, the objective";
    EXPECT_TRUE(shown("Axe"));
    EXPECT_FALSE(shown("GranyInBed"));
    EXPECT_FALSE(shown("Grany")) << "she appears behind the fade";
    // The player can't move or use the controls while the dialogue runs. Both are checked again at
    // its end, where they must be given back.
    EXPECT_TRUE(stickFrozen());
    EXPECT_FALSE(controlsGiven());
    EXPECT_FALSE(shown("DoorCanvas/TaskBar"));
    EXPECT_TRUE(shown("Nurse"));
    EXPECT_TRUE(shown("DoorCanvas/Bubble"));
    EXPECT_EQ(text("DoorCanvas/Speech"), "Who opened the door?");
    step(30);
    EXPECT_GT(currentHudOrThrow(world).fader->coverage(), 0.0f) << "the screen is being covered";
    // The fade begins at 540, so its first second ends at 600. She must stay hidden up to 599.
    stepTo(pressed + 599);
    EXPECT_FALSE(shown("Grany"));
    step();
    EXPECT_TRUE(shown("Grany")) << "a second into the fade";
    // The first line lasts 2 seconds: 540 + 120 = 660. At 659 its speaker is still there, and the
    // next step swaps speaker and text together.
    stepTo(pressed + 659);
    EXPECT_TRUE(shown("Nurse"));
    step();
    EXPECT_FALSE(shown("Nurse"));
    EXPECT_TRUE(shown("Guard"));
    EXPECT_EQ(text("DoorCanvas/Speech"), "Run!");
    // The second line lasts 1 second: 660 + 60 = 720, when the bubble goes, the text empties and
    // the task bar returns.
    stepTo(pressed + 719);
    EXPECT_TRUE(shown("Guard"));
    step();
    EXPECT_FALSE(shown("Guard"));
    EXPECT_FALSE(shown("DoorCanvas/Bubble"));
    EXPECT_EQ(text("DoorCanvas/Speech"), "");
    EXPECT_TRUE(shown("DoorCanvas/TaskBar"));
    EXPECT_TRUE(controlsGiven());
    EXPECT_FALSE(stickFrozen());
    step(120);
    EXPECT_FLOAT_EQ(currentHudOrThrow(world).fader->coverage(), 0.0f) << "the screen is revealed again";
}

TEST_F(KeyDoor, AMorgueDialogueLineWithoutASpeakerStillEndsTheDialogue) {
    addDoor("morguelockeddoor");
    // Only the first line loses its speaker. Its text must still show, and the sequence must still
    // go on to the second line and the end.
    fieldsOf("kd.trigger", "morguelockeddoor")["dilogues"][0]["Speaker"] = nullptr;
    start();
    walkUp();
    ASSERT_TRUE(tap("DoorCanvas/Hand"));
    const std::int64_t pressed = world.frameCount();
    stepTo(pressed + 541);
    EXPECT_EQ(text("DoorCanvas/Speech"), "Who opened the door?");
    // One frame past 720, the end of the dialogue in the full test, so the missing speaker must
    // not lengthen it.
    stepTo(pressed + 721);
    EXPECT_TRUE(controlsGiven()) << "the dialogue ended and gave the controls back";
    EXPECT_TRUE(shown("DoorCanvas/TaskBar"));
}

// ---- morduedoor ----

TEST_F(KeyDoor, TheKeylessDoorShowsTheHandForThePlayerAndHidesItForAnythingElse) {
    addDoor("morduedoor");
    start();
    walkUp();
    EXPECT_TRUE(handShown());
    putCar(kDoorSpot, 5);
    EXPECT_FALSE(handShown()) << "the car entering hides it";
    // The car is moved away first, so the hand showing again can only come from the player's new
    // entry.
    putCar(Vec3(30, 1, 30), 5);
    walkTo(Vec3(0, 1, 0));
    walkUp();
    EXPECT_TRUE(handShown()) << "every entry of the player shows it again";
}

TEST_F(KeyDoor, TheKeylessDoorOpensAndFiveSecondsLaterTheBed) {
    addDoor("morduedoor");
    start();
    walkUp();
    ASSERT_TRUE(tap("DoorCanvas/Hand"));
    const std::int64_t pressed = world.frameCount();
    EXPECT_FALSE(handShown());
    EXPECT_EQ(doorState(), "Open");
    EXPECT_TRUE(shown("DoorSound"));
    // This door has a single wait of 5 seconds, or 300 frames. The sound ends and the bed opens at
    // the same step, unlike the morgue door with its separate stages.
    stepTo(pressed + 299);
    EXPECT_EQ(bedState(), "Shut");
    step();
    EXPECT_FALSE(shown("DoorSound"));
    EXPECT_EQ(bedState(), "Open");
    EXPECT_EQ(level().ObjectiveName, "OpenDoor") << "no objective";
}

}  // namespace
