// The garage door that opens for the player in the right mode, and the door that opens for anything and closes
// three seconds after something leaves.
#include "checkpoint_fixture.h"
#include "mission/garage_door_controller.h"
#include "mission/main_door.h"

using namespace mg;
using namespace mg::mission_test;

namespace {

// Builds an Animator component holding one int parameter and a single state with no transitions.
// The tests therefore read back the number a door script wrote and never wait for an animation to
// move.
Json doorAnimator(const char* parameter) {
    return Json{{"type", "Animator"},
                {"fields",
                 {{"controller",
                   {{"parameters", {{{"name", parameter}, {"type", "int"}}}},
                    {"layers", {{{"name", "Base"}, {"states", {{{"name", "Closed"}}}}}}}}}}}};
}

// Counts log lines whose whole text equals the given text, so a longer line that merely contains
// "enter" is not counted.
std::size_t linesEqual(const World& world, const std::string& text) {
    std::size_t n = 0;
    for (const LogLine& line : world.log().lines()) n += line.text == text ? 1 : 0;
    return n;
}

class GarageDoor : public CheckpointLevel {
protected:
    // The base SetUp has to run first, and the garage has to be added before loadLevel builds the
    // level from this scene data. The trigger is centred on (6, 1, 0) with size 3 x 2 x 3, so it
    // covers x from 4.5 to 7.5 and z from -1.5 to 1.5.
    void SetUp() override {
        CheckpointLevel::SetUp();
        untimedObjectives({"Go"});
        levelRoot()["children"].push_back(Json{
            {"name", "Garage"},
            {"position", {6, 1, 0}},
            {"components",
             {{{"type", "Collider"}, {"fields", {{"isTrigger", true}, {"size", {3, 2, 3}}}}},
              {{"type", "GarageDoorController"}, {"fields", {{"GarageDoor", {{"ref", "garage.door"}}}}}}}},
            {"children",
             {Json{{"id", "garage.door"}, {"name", "Door"}, {"position", {0, 1, 2}}, {"components", Json::array({doorAnimator("door")})}}}}});
    }
    int door() { return at("Garage/Door").getComponent<Animator>()->getInteger("door"); }
};

enum class Who { Player, Car };

// One visit to the garage. The body that enters and the mode the level is told are set
// independently, so a case can make them disagree.
struct GarageCase {
    const char* name;
    Who who;
    PlayerState state;
    bool opens;
};

class GarageModes : public GarageDoor, public ::testing::WithParamInterface<GarageCase> {};

TEST_P(GarageModes, OpensOnlyInTheRightMode) {
    const GarageCase& c = GetParam();
    loadLevel();
    startPlay();
    // Sets the mode by hand before anything enters, because the mode and not only the body decides
    // whether the door reacts.
    level().SetPlayerState(c.state);
    if (c.who == Who::Player)
        putPlayer(Vec3(6, 1, 0), 10);
    else
        putCar(Vec3(6, 1, 0), 10);
    EXPECT_EQ(door(), c.opens ? 1 : 0);
    EXPECT_EQ(linesEqual(world, "enter"), c.opens ? 1u : 0u);
    if (c.who == Who::Player)
        putPlayer(Vec3(0, 1, -6), 4);
    else
        putCar(Vec3(30, 1, 30), 4);
    // In a refused case the door was never opened, so 0 here proves little by itself; the missing
    // "exit" line shows that leaving was ignored as well.
    EXPECT_EQ(door(), 0);
    EXPECT_EQ(linesEqual(world, "exit"), c.opens ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Doors, GarageModes,
                         ::testing::Values(GarageCase{"PlayerOnFoot", Who::Player, PlayerState::onFoot, true},
                                           GarageCase{"PlayerWhileTheLevelSaysRiding", Who::Player, PlayerState::onRide, false},
                                           GarageCase{"CarWhileRiding", Who::Car, PlayerState::onRide, true},
                                           GarageCase{"CarWhileTheLevelSaysOnFoot", Who::Car, PlayerState::onFoot, false}),
                         [](const ::testing::TestParamInfo<GarageCase>& info) { return std::string(info.param.name); });

TEST_F(GarageDoor, AnOpenDoorLogsNoEnterAndStayingOpensItAgainEveryPhysicsStep) {
    loadLevel();
    startPlay();
    // Opens the door before the player arrives, so the entry finds nothing to open and logs no
    // "enter".
    at("Garage/Door").getComponent<Animator>()->setInteger("door", 1);
    putPlayer(Vec3(6, 1, 0), 2);
    EXPECT_EQ(linesEqual(world, "enter"), 0u);
    // Stays logged while the player was being placed are subtracted later. The door is then forced
    // shut with the player inside, so only a stay can open it again.
    const std::size_t stays = linesEqual(world, "stay");
    at("Garage/Door").getComponent<Animator>()->setInteger("door", 0);
    step(30);  // half a second: 25 physics steps
    EXPECT_EQ(door(), 1);
    // 30 frames are 0.5 s, and 25 physics steps in that time means one every 0.02 s. The tolerance
    // of 1 allows for where the frames fall between physics steps.
    EXPECT_NEAR(static_cast<double>(linesEqual(world, "stay") - stays), 25.0, 1.0);
}

class MainDoors : public CheckpointLevel {
protected:
    // The animator sits on the entrance while the trigger and the MainDoor script sit on its
    // child, so the script has to reach its parent. The value 2 is what an open door shows. The
    // ball has gravity off so that it hangs where a test puts it.
    void SetUp() override {
        CheckpointLevel::SetUp();
        untimedObjectives({"Go"});
        levelRoot()["children"].push_back(Json{
            {"name", "Entrance"},
            {"position", {6, 1, 0}},
            {"components", Json::array({doorAnimator("MainDoor")})},
            {"children",
             {{{"name", "Volume"},
               {"components",
                {{{"type", "Collider"}, {"fields", {{"isTrigger", true}, {"size", {4, 2, 4}}}}},
                 {{"type", "MainDoor"}, {"fields", {{"value", 2}}}}}}}}}});
        levelRoot()["children"].push_back(Json{
            {"name", "Ball"},
            {"position", {20, 1, 0}},
            {"components",
             {{{"type", "Collider"}, {"fields", {{"shape", "Sphere"}, {"radius", 0.3}}}},
              {{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}}}}});
    }
    int door() { return at("Entrance").getComponent<Animator>()->getInteger("MainDoor"); }
};

TEST_F(MainDoors, OneOfTwoLeavingClosesTheDoorThreeSecondsLaterWhileTheOtherIsStillInside) {
    loadLevel();
    startPlay();
    at("Ball").setPosition(Vec3(7, 1, 1));
    putPlayer(Vec3(5, 1, -1), 4);
    EXPECT_EQ(door(), 2) << "the parent's animator";
    at("Ball").setPosition(Vec3(20, 1, 0));
    step(4);
    // Taken four frames after the ball was moved, so the close, 180 frames after the leave, falls
    // shortly before left + 180. Checking at 170 and 185 brackets it with room on both sides.
    const std::int64_t left = world.frameCount();
    EXPECT_EQ(door(), 2);
    stepTo(left + 170);
    EXPECT_EQ(door(), 2);
    stepTo(left + 185);
    EXPECT_EQ(door(), 0) << "closed although the player still stands inside";
    EXPECT_NE(player().position().x, 20.0f);
}

// Coming back in does not cancel a close that is already scheduled. After the player has left, the
// 60 and 125 stepped frames alone make 185, which is past the 180 of three seconds.
TEST_F(MainDoors, EachLeaveClosesItOwnThreeSecondsLater) {
    loadLevel();
    startPlay();
    putPlayer(Vec3(6, 1, 0), 4);
    putPlayer(Vec3(0, 1, -6), 4);  // leaves at t
    step(60);
    putPlayer(Vec3(6, 1, 0), 4);   // back in at t + 1: open again
    EXPECT_EQ(door(), 2);
    step(125);                     // t + 3: the first leave closes it
    EXPECT_EQ(door(), 0);
    EXPECT_EQ(world.errorCount(), 0u);
}

}  // namespace
