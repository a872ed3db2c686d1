// The other links of a chain: the plain SimpleCheckpoint that only steps on when told to, and the Transponder that
// teleports the player behind a fade, swaps two environments and steps on.
#include "checkpoint_fixture.h"
#include "mission/level_roles.h"
#include "mission/simple_checkpoint.h"
#include "mission/transponder.h"
#include "platform/packages/screen_fader.h"

using namespace mg;
using namespace mg::mission_test;

namespace {

// Builds chains of links as JSON, loads them into a level and checks when each link hands over to
// the next and what becomes of it. A link is a trigger volume of 2 units a side with one
// component; missing fields arrive as null and are turned into an empty object. Handing over shows
// the next link at once, while the old one is gone a frame later; the last link has no successor
// and stays. The teleporters are entered by moving the player and then followed by frame number,
// with the fader as the sign that a teleport has begun.
Json link(const std::string& name, Vec3 at, const std::string& type, const Json& fields) {
    return Json{{"name", name},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "Collider"}, {"fields", {{"isTrigger", true}, {"size", {2, 2, 2}}}}},
                  {{"type", type}, {"fields", fields.is_null() ? Json::object() : fields}}}}};
}

class SimpleLinks : public CheckpointLevel {};

TEST_F(SimpleLinks, EnteringDoesNothingAndActivateNextStepsOnUntilTheLastLink) {
    untimedObjectives({"Go"});
    addChain("Chain", {link("L1", Vec3(6, 1, 0), "SimpleCheckpoint", {}), link("L2", Vec3(12, 1, 0), "SimpleCheckpoint", {})});
    loadLevel();
    startPlay();
    SimpleCheckpoint& first = *at("Chain/L1").getComponent<SimpleCheckpoint>();
    EXPECT_EQ(first.levelManager(), &level()) << "found through the object tagged GameManager";
    // The player walks into the volume and stays for ten frames, to show that this kind of link
    // doesn't react to being entered.
    walkTo(Vec3(6, 1, 0));
    step(10);
    EXPECT_NE(find("Chain/L1"), nullptr);
    EXPECT_FALSE(shown("Chain/L2"));
    first.ActivateNext();
    EXPECT_TRUE(shown("Chain/L2"));
    // The old link disappears only with this step, so the reference first must not be used after
    // it.
    step();
    EXPECT_EQ(find("Chain/L1"), nullptr);
    at("Chain/L2").getComponent<SimpleCheckpoint>()->ActivateNext();
    step();
    EXPECT_NE(find("Chain/L2"), nullptr) << "the last link stays";
}

TEST_F(SimpleLinks, ASimpleLinkHandsOverToACheckpointThatThenWorks) {
    untimedObjectives({"Go", "Done"});
    addChain("Chain", {link("L1", Vec3(6, 1, 0), "SimpleCheckpoint", {}),
                       checkpointObject("CP", Vec3(12, 1, 0),
                                        {{"checkPointType", "ObjectiveTask"}, {"AutoAction", true}, {"ObjectiveName", "Go"}})});
    loadLevel();
    startPlay();
    // Called directly, without walking to the first link; the checkpoint behind it becomes active
    // and can then be entered like the first of a chain.
    at("Chain/L1").getComponent<SimpleCheckpoint>()->ActivateNext();
    walkTo(Vec3(12, 1, 0));
    step();
    EXPECT_EQ(level().ObjectiveCompleted, 1);
}

// Adds two environments, of which only the old one is shown, and two landing places. FarSide is
// turned by 180 degrees so that a test can see the player take over its rotation as well as its
// position.
class Transponders : public CheckpointLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
        untimedObjectives({"Go"});
        levelRoot()["children"].push_back(Json{{"id", "tp.old"}, {"name", "OldEnv"}});
        levelRoot()["children"].push_back(Json{{"id", "tp.new"}, {"name", "NewEnv"}, {"active", false}});
        levelRoot()["children"].push_back(Json{{"id", "tp.far"}, {"name", "FarSide"}, {"position", {30, 1, -20}}, {"rotation", {0, 180, 0}}});
        levelRoot()["children"].push_back(Json{{"id", "tp.back"}, {"name", "BackSide"}, {"position", {0, 1, -6}}});
    }
    // The target is given by id, and each teleporter names the same pair of environments in the
    // same order, whichever direction it leads.
    Json teleporter(const std::string& name, Vec3 at, const char* target) {
        return link(name, at, "Transponder",
                    {{"TargetLocation", {{"ref", target}}}, {"OldEnv", {{"ref", "tp.old"}}}, {"NewEnv", {{"ref", "tp.new"}}}});
    }
    ScreenFader& fader() { return *currentHudOrThrow(world).fader; }
    // Puts the player into a teleporter's volume; returns the frame of the entry.
    std::int64_t enter(Vec3 at) {
        // Moves the player across the floor only and keeps its height. The trigger is noticed in a
        // later frame, hence the wait of up to ten.
        player().setPosition(Vec3(at.x, player().position().y, at.z));
        for (int i = 0; i < 10; ++i) {
            step();
            // A busy fader is taken as the entry, so the returned frame is exact only if the fader
            // was idle before the call.
            if (fader().isBusy()) return world.frameCount();
        }
        ADD_FAILURE() << "no teleport began";
        return world.frameCount();
    }
};

TEST_F(Transponders, TeleportsBehindAFadeSwapsTheEnvironmentsAndStepsOn) {
    addChain("Chain", {teleporter("T1", Vec3(6, 1, 0), "tp.far"), checkpointObject("CP", Vec3(30, 1, -24), {})});
    loadLevel();
    startPlay();
    // Lets the fade that opens the level run out, so that the frame returned by enter belongs to
    // the teleport.
    step(120);
    const std::int64_t e = enter(Vec3(6, 1, 0));
    EXPECT_FALSE(shown("Chain/CP"));
    // At 60 frames a second the jump is due at frame 30, half a second in, when the screen is
    // covered. The hand-over follows at frame 60.
    stepTo(e + 29);
    EXPECT_NEAR(player().position().x, 6, 1e-3) << "still here at 0.48 s";
    EXPECT_GT(fader().coverage(), 0.3f);
    stepTo(e + 30);
    EXPECT_NEAR(distance(player().position(), at("FarSide").position()), 0, 1e-3);
    // The absolute value is needed because a quaternion and its negative stand for the same
    // rotation.
    EXPECT_NEAR(std::fabs(glm::dot(player().rotation(), at("FarSide").rotation())), 1.0f, 1e-4);
    EXPECT_TRUE(shown("NewEnv"));
    EXPECT_FALSE(shown("OldEnv"));
    stepTo(e + 59);
    EXPECT_FALSE(shown("Chain/CP"));
    stepTo(e + 60);
    EXPECT_TRUE(shown("Chain/CP"));
    step();
    EXPECT_EQ(find("Chain/T1"), nullptr);
    step(140);
    EXPECT_EQ(fader().coverage(), 0.0f) << "revealed again";
}

TEST_F(Transponders, GoingBackThroughASecondTeleporterSwapsTheEnvironmentsBack) {
    // T2 stands 4 units from FarSide and its volume reaches only 1 unit from its centre, so
    // arriving there doesn't set it off. BackSide keeps the same kind of distance from T1.
    addChain("Chain", {teleporter("T1", Vec3(6, 1, 0), "tp.far"), teleporter("T2", Vec3(30, 1, -24), "tp.back"),
                       checkpointObject("CP", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    enter(Vec3(6, 1, 0));
    // 70 frames cover the whole teleport of 60 and leave some to spare, so T2 is active before the
    // player enters it.
    step(70);
    ASSERT_TRUE(shown("NewEnv"));
    enter(Vec3(30, 1, -24));
    step(70);
    // T2 has the same OldEnv and NewEnv as T1; the swap goes by which of them is shown, not by
    // their names.
    EXPECT_TRUE(shown("OldEnv"));
    EXPECT_FALSE(shown("NewEnv"));
    EXPECT_NEAR(distance(player().position(), at("BackSide").position()), 0, 1e-3);
    EXPECT_TRUE(shown("Chain/CP"));
}

TEST_F(Transponders, TheLastTeleporterStaysAndTeleportsAgain) {
    addChain("Chain", {teleporter("T1", Vec3(6, 1, 0), "tp.far")});
    loadLevel();
    startPlay();
    enter(Vec3(6, 1, 0));
    step(70);
    EXPECT_NE(find("Chain/T1"), nullptr);
    EXPECT_TRUE(shown("NewEnv"));
    // The player was carried off to FarSide, so this is a new entry into the same volume.
    enter(Vec3(6, 1, 0));
    step(70);
    EXPECT_NEAR(distance(player().position(), at("FarSide").position()), 0, 1e-3);
    EXPECT_TRUE(shown("OldEnv")) << "the same teleporter swaps back";
}

TEST_F(Transponders, OnlyThePlayerOnFootIsTeleported) {
    addChain("Chain", {teleporter("T1", Vec3(6, 1, 0), "tp.far"), checkpointObject("CP", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    step(120);
    // The car stands in the volume for a full second, long enough for both the jump and the
    // hand-over if it were accepted.
    putCar(Vec3(6, 1, 0), 60);
    EXPECT_FALSE(fader().isBusy());
    EXPECT_NEAR(car().position().x, 6, 0.1);
    EXPECT_NE(find("Chain/T1"), nullptr);
}

// The active state of both environments before the swap and the one expected after it.
struct SwapCase {
    bool oldShown, newShown;
    bool oldAfter, newAfter;
};

TEST(EnvironmentSwap, TheShownEnvironmentGivesWayAndTwoAlikeStayAsTheyAre) {
    World world;
    GameObject& oldEnv = world.createObject("Old");
    GameObject& newEnv = world.createObject("New");
    for (const SwapCase& c : {SwapCase{true, false, false, true}, SwapCase{false, true, true, false},
                              SwapCase{true, true, true, true}, SwapCase{false, false, false, false}}) {
        // The same two objects serve all the rows, so both are set again before each swap.
        oldEnv.setActive(c.oldShown);
        newEnv.setActive(c.newShown);
        swapEnvironments(&oldEnv, &newEnv);
        EXPECT_EQ(oldEnv.activeSelf(), c.oldAfter) << c.oldShown << c.newShown;
        EXPECT_EQ(newEnv.activeSelf(), c.newAfter) << c.oldShown << c.newShown;
    }
}

}  // namespace
