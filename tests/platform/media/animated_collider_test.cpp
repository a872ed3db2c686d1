// Colliders follow the objects their clips move: a door that has opened no longer blocks, one that closed again
// does.
#include "clip_scene_fixture.h"

#include "platform/physics/collider.h"
#include "platform/physics/raycast.h"
#include "platform/physics/rigidbody.h"

using namespace mg;
using namespace mg::test;

namespace {

// A sliding door across a corridor: 4 wide, 3 high, at x 0; its "Open" clip lifts it 3.5 in 0.5 s and it closes
// by blending back over 0.5 s.
class SlidingDoor : public ClipScene {
protected:
    void SetUp() override {
        const Json lift = curve("", "position", {key(0, {0, 1.5, 0}), key(0.5f, {0, 5, 0})}, "ease");
        load({{{"name", "Door"},
               {"position", {0, 1.5, 0}},
               {"scale", {0.2, 3, 4}},
               {"components",
                {{{"type", "Collider"}, {"fields", {{"shape", "Box"}, {"isStatic", true}}}},
                 animatorWith({clipState("Closed", 1), clipState("Open", 0.5f, {lift})},
                              {whenDoorIs("Closed", "Open", 1, 0), whenDoorIs("Open", "Closed", 0, 0.5f)})}}}});
    }
    // A ray along the corridor at knee height, toward the door from 5 units away.
    bool blocked() {
        RaycastHit hit;
        return raycast(world, Vec3(5, 1, 0), Vec3(-1, 0, 0), 10, hit) && hit.collider->gameObject().name() == "Door";
    }
    void setDoor(int v) { at("Door").getComponent<Animator>()->setInteger("door", v); }
};

TEST_F(SlidingDoor, BlocksWhileClosedAndNotOnceOpen) {
    frames(3);
    EXPECT_TRUE(blocked());
    setDoor(1);
    frames(10);
    EXPECT_TRUE(blocked()) << "a door a third of the way up still reaches down to knee height";
    frames(30);
    EXPECT_FALSE(blocked()) << "open";
    setDoor(0);
    frames(10);
    EXPECT_FALSE(blocked()) << "still high while it starts to close";
    frames(40);
    EXPECT_TRUE(blocked()) << "closed again";
}

TEST_F(SlidingDoor, ABodyPushedAtTheDoorStopsUntilItOpens) {
    GameObject& door = at("Door");
    GameObject& b = world.createObject("Ball");
    b.setPosition(Vec3(4, 1, 0));
    b.addComponent<Collider>().shape = ColliderShape::Sphere;
    b.getComponent<Collider>()->radius = 0.5f;
    auto& body = b.addComponent<Rigidbody>();
    body.useGravity = false;
    body.setVelocity(Vec3(-4, 0, 0));
    frames(90);
    EXPECT_GT(b.position().x, 0.3f) << "the closed door stopped the ball";
    setDoor(1);
    frames(40);
    body.setVelocity(Vec3(-4, 0, 0));
    frames(60);
    EXPECT_LT(b.position().x, -1.0f) << "through the open door";
    EXPECT_GT(door.localPosition().y, 4.9f);
}

}  // namespace
