// Who sets a checkpoint off, and when: the trigger check (the player on foot for Player checkpoints, the car for
// Vehicle checkpoints, the wrong-mode messages for the other), on entering, staying or leaving its volume.
#include "checkpoint_fixture.h"
#include "mission/level_roles.h"

using namespace mg;
using namespace mg::mission_test;

namespace {

// Puts the player or the car into a checkpoint's volume and out again, and checks whether the
// chain moves on and which message appears. TriggerTypes runs one test body over a table that
// pairs each trigger and trigger type with each mover. TriggerCheck holds the single cases: what
// is recorded and logged, how long a message stays, and how a checkpoint registers itself. A
// release is read from Chain/Next becoming visible. The two texts below are compared with the HUD
// text in full.
constexpr const char* kOutOfVehicle = "you need to be out of your vehicle";
constexpr const char* kInVehicle = "you need to be in the vehicle";

enum class Mover { Player, Car };

struct TriggerCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    const char* trigger;      // the checkpoint's `trigger`
    const char* triggerType;  // and `triggerType`
    Mover mover;              // who walks (drives) in and out
    bool releasedOnEnter;
    // Checked, like exitMessage, only where releasedOnEnter is false: a checkpoint released on
    // entering is gone before the mover leaves.
    bool releasedOnExit;
    const char* enterMessage;  // "" for none
    const char* exitMessage;
};

// GoogleTest prints parameters through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const TriggerCase& c) { return os << c.name; }

// Stay checkpoints check who stands in them on every physics step but never act.
const TriggerCase kTriggerCases[] = {
    {"PlayerEnterByPlayer", "Player", "Enter", Mover::Player, true, false, "", ""},
    {"PlayerEnterByCar", "Player", "Enter", Mover::Car, false, false, kOutOfVehicle, kOutOfVehicle},
    {"PlayerStayByPlayer", "Player", "Stay", Mover::Player, false, false, "", ""},
    {"PlayerStayByCar", "Player", "Stay", Mover::Car, false, false, kOutOfVehicle, ""},
    {"PlayerExitByPlayer", "Player", "Exit", Mover::Player, false, true, "", ""},
    {"PlayerExitByCar", "Player", "Exit", Mover::Car, false, false, "", kOutOfVehicle},
    {"VehicleEnterByCar", "Vehicle", "Enter", Mover::Car, true, false, "", ""},
    {"VehicleEnterByPlayer", "Vehicle", "Enter", Mover::Player, false, false, kInVehicle, kInVehicle},
    {"VehicleStayByCar", "Vehicle", "Stay", Mover::Car, false, false, "", ""},
    {"VehicleStayByPlayer", "Vehicle", "Stay", Mover::Player, false, false, kInVehicle, ""},
    {"VehicleExitByCar", "Vehicle", "Exit", Mover::Car, false, true, "", ""},
    {"VehicleExitByPlayer", "Vehicle", "Exit", Mover::Player, false, false, "", kInVehicle},
};

// CheckpointLevel is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TriggerTypes : public CheckpointLevel, public ::testing::WithParamInterface<TriggerCase> {
protected:
    const Vec3 spot{6, 1, 0};

    void move(Mover who, Vec3 where) {
        if (who == Mover::Player)
            putPlayer(where, 4);
        else
            putCar(where, 4);
    }
    // The message put up since the last clear, "" for none.
    std::string messagePutUp() { return shown("HUD/Message") ? text("HUD/Message") : ""; }
    // Blanks and hides the message, so that one put up earlier can't pass for a new one. Call it
    // before each move whose message is checked.
    void clearMessage() {
        at("HUD/Message").getComponent<Text>()->setText("");
        at("HUD/Message").setActive(false);
    }
    // Next stays hidden until CP hands over to it, so its visibility stands for the release.
    bool released() { return shown("Chain/Next"); }
};

TEST_P(TriggerTypes, ReleaseAndMessages) {
    const TriggerCase& c = GetParam();
    untimedObjectives({"Arrive"});
    // With AutoAction the release needs no button press, so passing the trigger check is all that
    // decides it.
    addChain("Chain", {checkpointObject("CP", spot,
                                        {{"trigger", c.trigger},
                                         {"triggerType", c.triggerType},
                                         {"checkPointType", "Simple"},
                                         {"AutoAction", true}}),
                       checkpointObject("Next", Vec3(40, 1, 40), {{"checkPointType", "Simple"}})});
    loadLevel();
    startPlay();
    const Vec3 away = c.mover == Mover::Player ? Vec3(0, 1, -4) : Vec3(30, 1, 30);
    // Starts the mover outside the volume, so the next move is a real entry. The message is
    // cleared afterwards because this first move may put one up itself.
    move(c.mover, away);
    clearMessage();

    move(c.mover, spot);
    EXPECT_EQ(released(), c.releasedOnEnter) << "after entering";
    EXPECT_EQ(messagePutUp(), c.enterMessage) << "after entering";
    // Staying must change nothing: a Stay checkpoint keeps checking during these steps but must
    // not release, and an Exit one must still wait.
    step(30);
    EXPECT_EQ(released(), c.releasedOnEnter) << "while staying";
    if (!c.releasedOnEnter) {
        EXPECT_NE(find("Chain/CP"), nullptr);
        // In the PlayerStayByCar row the message from entering could still be up here, and would
        // be taken for an exit message where none is expected.
        clearMessage();
        move(c.mover, away);
        EXPECT_EQ(released(), c.releasedOnExit) << "after leaving";
        EXPECT_EQ(messagePutUp(), c.exitMessage) << "after leaving";
        // The checkpoint is removed exactly when leaving released it; in the other rows it must
        // still be there.
        EXPECT_EQ(find("Chain/CP") == nullptr, c.releasedOnExit);
    }
    EXPECT_EQ(world.errorCount(), 0u);
}

// Names each test after its row, as in
// Checkpoints/TriggerTypes.ReleaseAndMessages/PlayerEnterByCar.
INSTANTIATE_TEST_SUITE_P(Checkpoints, TriggerTypes, ::testing::ValuesIn(kTriggerCases),
                         [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

class TriggerCheck : public CheckpointLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
        untimedObjectives({"Arrive"});
    }
};

TEST_F(TriggerCheck, AStayCheckpointRecordsWhoStandsInItWithoutActing) {
    addChain("Chain", {checkpointObject("CP", Vec3(6, 1, 0), {{"triggerType", "Stay"}, {"AutoAction", true}}),
                       checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    // Empty before the entry, so the later check proves that standing in the volume set it.
    EXPECT_EQ(checkpoint("Chain/CP").triggeringObject(), nullptr);
    putPlayer(Vec3(6, 1, 0), 30);
    EXPECT_EQ(checkpoint("Chain/CP").triggeringObject(), &player());
    EXPECT_FALSE(shown("Chain/Next"));
    // The checkpoint doesn't fall back to offering its action by button either.
    EXPECT_FALSE(shown("HUD/ActionButton"));
}

TEST_F(TriggerCheck, TheWrongModeMessageShowsForTwoSecondsAndTheCheckpointKeepsWaiting) {
    addChain("Chain", {checkpointObject("CP", Vec3(6, 1, 0), {{"trigger", "Vehicle"}, {"AutoAction", true}}),
                       checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    putPlayer(Vec3(6, 1, 0), 1);
    std::int64_t shownAt = -1;
    // The message need not be up right after the move, so this looks for it over up to 10 steps
    // and keeps the frame in which it is first seen; -1 means not seen.
    for (int i = 0; i < 10 && shownAt < 0; ++i) {
        if (messageShown(kInVehicle)) shownAt = world.frameCount();
        else step();
    }
    ASSERT_GE(shownAt, 0);
    // Two seconds are 120 frames. If the message is first seen in frame 50, it must be up in 169
    // and gone in 171; frame 170 itself is left open. The player stays in the volume all the
    // while, which must not renew it.
    stepTo(shownAt + 119);
    EXPECT_TRUE(messageShown(kInVehicle));
    stepTo(shownAt + 121);
    EXPECT_FALSE(shown("HUD/Message")) << "hidden two seconds later";
    EXPECT_NE(find("Chain/CP"), nullptr);
    EXPECT_FALSE(shown("Chain/Next"));
    EXPECT_EQ(checkpoint("Chain/CP").triggeringObject(), nullptr) << "the player did not pass the check";
}

TEST_F(TriggerCheck, CollidersWithOtherTagsAreIgnoredSilently) {
    addChain("Chain", {checkpointObject("CP", Vec3(6, 1, 0), {{"AutoAction", true}}),
                       checkpointObject("Next", Vec3(40, 1, 40), {})});
    // Starts 14 units away from the checkpoint, and has no gravity so that it doesn't fall out of
    // the volume once placed there.
    levelRoot()["children"].push_back(Json{
        {"name", "Ball"},
        {"tag", "ball"},
        {"position", {20, 1, 0}},
        {"components",
         {{{"type", "Collider"}, {"fields", {{"shape", "Sphere"}, {"radius", 0.3}}}},
          {{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}}}}});
    loadLevel();
    startPlay();
    at("Ball").setPosition(Vec3(6, 1, 0));
    step(10);
    EXPECT_FALSE(shown("Chain/Next"));
    EXPECT_FALSE(shown("HUD/Message"));
    EXPECT_EQ(checkpoint("Chain/CP").triggeringObject(), nullptr);
    // Proves that the ball did enter, so the checks above don't pass merely because it missed the
    // volume.
    EXPECT_TRUE(world.log().contains("In Trigger EnterBall")) << "the enter is logged with the collider's name";
}

TEST_F(TriggerCheck, EnteringLogsTheColliderAndTheRightPlayer) {
    addChain("Chain", {checkpointObject("CP", Vec3(6, 1, 0), {{"AutoAction", true}}),
                       checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    walkTo(Vec3(6, 1, 0));
    // The name is appended without a space: the first "Player" here is the object's name, while in
    // the next line "player" ends the fixed text and "Player" is the name.
    EXPECT_TRUE(world.log().contains("In Trigger EnterPlayer"));
    EXPECT_TRUE(world.log().contains("In Trigger Enter with right playerPlayer"));
}

TEST_F(TriggerCheck, ACheckpointTagsItselfCPAndFindsTheLevelWhenCreated) {
    // Neither link is given any fields, since tagging and registering depend only on creation.
    // Play is not started for the same reason.
    addChain("Chain", {checkpointObject("CP", Vec3(6, 1, 0), {}), checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    EXPECT_EQ(at("Chain/CP").tag(), "CP");
    EXPECT_EQ(at("Chain/Next").tag(), "Untagged") << "not created yet";
    EXPECT_EQ(currentCheckpoint(world), &checkpoint("Chain/CP"));
    // Next is created within this call, so its tag and its place as current checkpoint can be
    // checked without a step in between.
    checkpoint("Chain/CP").ActivateNextCheckPoint();
    EXPECT_EQ(at("Chain/Next").tag(), "CP");
    EXPECT_EQ(currentCheckpoint(world), &checkpoint("Chain/Next"));
}

}  // namespace
