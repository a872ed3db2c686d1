/*
 * Walks a player over a physics world and checks where it ends up and which way it faces. A
 * parameterised test sets the virtual axes, lets one second pass and compares the path with a
 * direction worked out from the camera's yaw; the plain tests press keys instead and cover a
 * missing controller and a player that may not move. Each test builds its own World, installs
 * physics before adding objects, and gives its input before the frames that should react to it.
 */
#include "platform/packages/player/player_movement.h"

#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

struct Walk {
    const char* name;
    float cameraYaw;
    float h, v;
    Vec3 direction;  // expected walking direction
};

class PlayerWalks : public ::testing::TestWithParam<Walk> {};

TEST_P(PlayerWalks, AlongTheStickRelativeToTheCamera) {
    World world;
    installPhysics(world);
    auto& floor = world.createObject("Floor");
    auto& box = floor.addComponent<Collider>();
    box.size = Vec3(100, 1, 100);
    box.isStatic = true;
    // Half a unit down puts the top of the 1 thick floor at y = 0.
    floor.setPosition(Vec3(0, -0.5f, 0));
    auto& camera = world.createObject("Camera");
    // The pitch of 20 degrees must not leak into the walk: the expected directions are level.
    camera.setRotation(quatFromEuler(Vec3(20, GetParam().cameraYaw, 0)));
    auto& player = world.createObject("Player");
    player.setPosition(Vec3(0, 1.1f, 0));
    player.addComponent<CharacterController>();
    auto& walk = player.addComponent<PlayerMovement>();
    walk.cameraTransform = ObjectRef(camera);
    world.input().registerVirtualAxis("Horizontall");
    world.input().registerVirtualAxis("Verticall");
    world.stepFrames(30, 1.0f / 60);  // settle on the floor
    const Vec3 start = player.position();
    world.input().setVirtualAxis("Horizontall", GetParam().h);
    world.input().setVirtualAxis("Verticall", GetParam().v);
    world.stepFrames(60, 1.0f / 60);
    Vec3 moved = player.position() - start;
    // Leftover settling in height would bend the direction, so just the ground path is compared.
    moved.y = 0;
    EXPECT_NEAR(glm::length(moved), 4.0f, 0.3f) << GetParam().name;  // one second at full stick
    EXPECT_GT(glm::dot(glm::normalize(moved), GetParam().direction), 0.99f) << GetParam().name;
    EXPECT_GT(glm::dot(player.forward(), GetParam().direction), 0.95f) << GetParam().name << ": turns to walk";
}

// With the camera at yaw 90, stick forward (0, 1) becomes +X and stick back becomes -X.
INSTANTIATE_TEST_SUITE_P(Table, PlayerWalks,
                         ::testing::Values(Walk{"forward", 0, 0, 1, Vec3(0, 0, 1)}, Walk{"right", 0, 1, 0, Vec3(1, 0, 0)},
                                           Walk{"camera turned right", 90, 0, 1, Vec3(1, 0, 0)},
                                           Walk{"back, camera turned", 90, 0, -1, Vec3(-1, 0, 0)}));

TEST(PlayerMovementTest, KeyboardWalksWhenTheStickIsIdleAndNothingWithoutAController) {
    World world;
    installPhysics(world);
    auto& player = world.createObject("Player");
    player.addComponent<CharacterController>();
    player.addComponent<PlayerMovement>();
    auto& ghost = world.createObject("Ghost");
    ghost.addComponent<PlayerMovement>();
    world.input().queueKeyDown("d");
    world.stepFrames(30, 1.0f / 60);
    // At 4 units per second, half a second gives about 2. There is no floor here, so the height is
    // left unchecked.
    EXPECT_GT(player.position().x, 1.5f);
    EXPECT_EQ(ghost.position(), Vec3(0));
}

TEST(PlayerMovementTest, StandsStillWhileItCannotMove) {
    World world;
    installPhysics(world);
    auto& player = world.createObject("Player");
    player.addComponent<CharacterController>();
    player.addComponent<PlayerMovement>().canMove = false;
    world.input().queueKeyDown("w");
    world.stepFrames(30, 1.0f / 60);
    EXPECT_NEAR(player.position().z, 0.0f, 1e-4f);
}

}  // namespace
