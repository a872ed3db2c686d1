/*
 * Sends short vertical rays through a small physics world and checks that probeGround reports the
 * floor's top at y = 0, with the right fraction and normal, and reports nothing when the ray ends
 * above the floor or has no length.
 */
#include "platform/packages/vehicle/ground_probe.h"

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/register_physics.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mg;

namespace {

// The wheels stand on the floor's exact top, however large the floor, and see through triggers and their own car.
TEST(ProbeGround, ExactOnALargeFloorAndBlindToTriggersAndTheCarItself) {
    World world;
    PhysicsSystem& physics = installPhysics(world);
    GameObject& floor = world.createObject("Floor");
    floor.setPosition(Vec3(0, -0.5f, 0));
    Collider& ground = floor.addComponent<Collider>();
    ground.size = Vec3(2000, 1, 2000);
    ground.isStatic = true;
    GameObject& zone = world.createObject("Checkpoint");
    zone.setPosition(Vec3(30, 0.5f, 30));
    // The zone fills y from 0 to 1, so the probe at (30, 0.6, 30) starts inside it and must still
    // find the floor below.
    Collider& trigger = zone.addComponent<Collider>();
    trigger.size = Vec3(10, 1, 10);
    trigger.isTrigger = true;
    GameObject& car = world.createObject("Car");
    car.setPosition(Vec3(-30, 0.5f, 0));
    car.addComponent<Collider>().size = Vec3(2, 1, 4);
    world.step(0.02f);

    QueryFilter filter;
    filter.ignoreAttachedTo = &car;
    // Each ray runs from y = 0.6 down to -0.6, so a floor top at 0 lies at fraction 0.6 / 1.2 =
    // 0.5. The last one starts inside the car's own box, which the filter leaves out.
    for (Vec3 at : {Vec3(0, 0.6f, 0), Vec3(123.4f, 0.6f, -77), Vec3(-301, 0.6f, 250), Vec3(30, 0.6f, 30), Vec3(-30, 0.6f, 1)}) {
        SCOPED_TRACE(at.x);
        const auto hit = probeGround(physics, at, at - Vec3(0, 1.2f, 0), filter);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, 0, 1e-4);
        EXPECT_NEAR(hit->fraction, 0.5f, 1e-4);
        EXPECT_NEAR(hit->normal.y, 1, 1e-5);
    }
    EXPECT_FALSE(probeGround(physics, Vec3(0, 0.6f, 0), Vec3(0, 0.1f, 0), filter));  // the floor is beyond the ray
    EXPECT_FALSE(probeGround(physics, Vec3(0, 0.6f, 0), Vec3(0, 0.6f, 0), filter));  // no ray at all
}

}  // namespace
