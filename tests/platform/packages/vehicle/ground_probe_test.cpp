#include "platform/packages/vehicle/ground_probe.h"

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/register_physics.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mg;

namespace {

TEST(RayBoxDistance, EntersThroughTheNearFace) {
    const Pose upright{Vec3(0, -0.5f, 0), Quat(1, 0, 0, 0), Vec3(1)};
    const Pose tilted{Vec3(0, 0, 0), glm::angleAxis(glm::radians(45.0f), Vec3(0, 0, 1)), Vec3(1)};
    const struct {
        const char* what;
        Pose box;
        Vec3 half, origin, direction;
        std::optional<float> distance;
        Vec3 normal;
    } cases[] = {
        {"straight down onto the top", upright, Vec3(10, 0.5f, 10), Vec3(1, 2, 3), Vec3(0, -1, 0), 2.0f, Vec3(0, 1, 0)},
        {"sideways into the +X face", upright, Vec3(1, 0.5f, 1), Vec3(5, -0.5f, 0), Vec3(-1, 0, 0), 4.0f, Vec3(1, 0, 0)},
        {"passing beside it", upright, Vec3(1, 0.5f, 1), Vec3(3, 2, 0), Vec3(0, -1, 0), std::nullopt, Vec3(0)},
        {"pointing away", upright, Vec3(1, 0.5f, 1), Vec3(0, 2, 0), Vec3(0, 1, 0), std::nullopt, Vec3(0)},
        {"starting inside", upright, Vec3(1, 0.5f, 1), Vec3(0, -0.5f, 0), Vec3(0, -1, 0), std::nullopt, Vec3(0)},
        {"onto the corner edge of a turned box", tilted, Vec3(1, 1, 1), Vec3(0, 3, 0), Vec3(0, -1, 0),
         3.0f - std::sqrt(2.0f), Vec3(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 normal(0);
        const std::optional<float> d = rayBoxDistance(c.origin, c.direction, c.box, c.half, &normal);
        ASSERT_EQ(d.has_value(), c.distance.has_value());
        if (!d) continue;
        EXPECT_NEAR(*d, *c.distance, 1e-5);
        if (c.normal != Vec3(0)) {
            EXPECT_NEAR(glm::length(normal - c.normal), 0, 1e-5);
        }
    }
}

TEST(RaySphereDistance, HitsTheNearSide) {
    EXPECT_NEAR(*raySphereDistance(Vec3(0, 5, 0), Vec3(0, -1, 0), Vec3(0), 1), 4, 1e-5);
    EXPECT_FALSE(raySphereDistance(Vec3(3, 5, 0), Vec3(0, -1, 0), Vec3(0), 1));
    EXPECT_FALSE(raySphereDistance(Vec3(0, 0.5f, 0), Vec3(0, -1, 0), Vec3(0), 1));
    EXPECT_FALSE(raySphereDistance(Vec3(0, 5, 0), Vec3(0, 1, 0), Vec3(0), 1));
}

// On a large ground box the physics ray cast is off by centimetres; the wheels' probe measures it exactly.
TEST(ProbeGround, ExactOnALargeFloorAndBlindToTriggersAndTheCarItself) {
    registerPhysicsTypes();
    World world;
    PhysicsSystem& physics = installPhysics(world);
    GameObject& floor = world.createObject("Floor");
    floor.setPosition(Vec3(0, -0.5f, 0));
    Collider& ground = floor.addComponent<Collider>();
    ground.size = Vec3(1000, 1, 1000);
    ground.isStatic = true;
    GameObject& zone = world.createObject("Checkpoint");
    zone.setPosition(Vec3(30, 0.5f, 30));
    Collider& trigger = zone.addComponent<Collider>();
    trigger.size = Vec3(10, 1, 10);
    trigger.isTrigger = true;
    GameObject& car = world.createObject("Car");
    car.setPosition(Vec3(-30, 0.5f, 0));
    car.addComponent<Collider>().size = Vec3(2, 1, 4);
    world.step(0.02f);

    QueryFilter filter;
    filter.ignoreAttachedTo = &car;
    float worstPhysics = 0;
    for (Vec3 at : {Vec3(0, 0.6f, 0), Vec3(123.4f, 0.6f, -77), Vec3(-301, 0.6f, 250), Vec3(30, 0.6f, 30), Vec3(-30, 0.6f, 1)}) {
        SCOPED_TRACE(at.x);
        const auto hit = probeGround(physics, at, at - Vec3(0, 1.2f, 0), filter);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, 0, 1e-4);
        EXPECT_NEAR(hit->fraction, 0.5f, 1e-4);
        EXPECT_NEAR(hit->normal.y, 1, 1e-5);
        RaycastHit raw;
        if (physics.raycast(at, Vec3(0, -1, 0), 1.2f, raw, filter)) worstPhysics = std::max(worstPhysics, std::fabs(raw.point.y));
    }
    EXPECT_FALSE(probeGround(physics, Vec3(0, 0.6f, 0), Vec3(0, 0.1f, 0), filter));  // the floor is beyond the ray
    // Recorded so that a fix of the physics ray cast shows up here; the probe does not depend on it.
    RecordProperty("physicsRayErrorOnFloor", std::to_string(worstPhysics));
}

}  // namespace
