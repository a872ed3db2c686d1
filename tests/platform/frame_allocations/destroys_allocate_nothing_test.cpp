// Destroying objects while a level runs (clouds or pickups that come and go) allocates nothing once the destroy
// passes' buffers have grown to the number destroyed in one frame: the queues and the subtree list keep their
// storage from one frame to the next. Each world first creates and destroys as many as it will measure, as a
// level that has run for a while has: the handle table's list of free handles then has room for them.
#include "allocation_counter.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mg;
using namespace mg::test;

namespace {

constexpr float kFrameTime = 1.0f / 60;

class Drifter : public Component {
public:
    void update() override { gameObject().translate(Vec3(0.01f, 0, 0)); }
    void onDestroy() override { ++destroyed; }
    static inline int destroyed = 0;
};

// A cloud: an object with a moving component and two children, one with its own component.
GameObject& cloud(World& world) {
    GameObject& o = world.createObject("Cloud");
    o.addComponent<Drifter>();
    world.createObject("Puff").setParent(&o);
    world.createObject("Shadow").setParent(&o);
    o.child(1)->addComponent<Drifter>();
    return o;
}

TEST(Destroys, OneObjectAFrameAllocatesNothingAfterTheFirst) {
    World world;
    for (int i = 0; i < 30; ++i) world.destroy(cloud(world));
    world.stepFrames(1, kFrameTime);
    std::vector<GameObject*> clouds;
    for (int i = 0; i < 30; ++i) clouds.push_back(&cloud(world));
    world.stepFrames(2, kFrameTime);
    world.destroy(*clouds[0]);
    world.stepFrames(1, kFrameTime);
    Drifter::destroyed = 0;
    const long before = heapAllocations();
    for (std::size_t i = 1; i < clouds.size(); ++i) {
        world.destroy(*clouds[i]);
        world.stepFrames(1, kFrameTime);
    }
    EXPECT_EQ(heapAllocations() - before, 0);
    EXPECT_EQ(Drifter::destroyed, 2 * 29) << "every component heard its destroy";
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(Destroys, ComponentsDestroyedOneAFrameAllocateNothingAfterTheFirst) {
    World world;
    GameObject& o = world.createObject("Holder");
    for (int i = 0; i < 20; ++i) world.destroy(o.addComponent<Drifter>());
    world.stepFrames(1, kFrameTime);
    std::vector<Drifter*> parts;
    for (int i = 0; i < 20; ++i) parts.push_back(&o.addComponent<Drifter>());
    world.stepFrames(2, kFrameTime);
    world.destroy(*parts[0]);
    world.stepFrames(1, kFrameTime);
    Drifter::destroyed = 0;
    const long before = heapAllocations();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        world.destroy(*parts[i]);
        world.stepFrames(1, kFrameTime);
    }
    EXPECT_EQ(heapAllocations() - before, 0);
    EXPECT_EQ(Drifter::destroyed, 19);
    EXPECT_TRUE(o.components().empty());
}

}  // namespace
