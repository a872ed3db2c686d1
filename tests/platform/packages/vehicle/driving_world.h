#pragma once
// Fixture of the vehicle tests: a physics world stepped at 60 frames per second (physics at 50 steps per second)
// with a large flat floor, and cars built in code the way a scene authors them.
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/packages/vehicle/car_camera.h"
#include "platform/packages/vehicle/register_vehicle.h"
#include "platform/packages/vehicle/vehicle_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace mg::test {

constexpr float kDriveFrame = 1.0f / 60.0f;

// The floor is laid in tiles of 200 units, from x = -200 to 200 and z = -200 to 800.
inline void layFloor(World& world) {
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 5; ++j) {
            GameObject& tile = world.createObject("Floor");
            tile.setPosition(Vec3(-100 + 200 * i, -0.5f, -100 + 200 * j));
            Collider& ground = tile.addComponent<Collider>();
            ground.size = Vec3(200, 1, 200);
            ground.isStatic = true;
        }
}

// A car as a scene authors it: a Rigidbody of 1200 kg, one box collider and the controller, engine running.
inline VehicleController& makeCarIn(World& world, Vec3 boxSize = Vec3(1.8f, 1.0f, 4.0f),
                                    Vec3 position = Vec3(0, 1.2f, 0)) {
    GameObject& car = world.createObject("Car");
    car.setTag("PlayerVehicle");
    car.setPosition(position);
    car.addComponent<Rigidbody>().mass = 1200;
    car.addComponent<Collider>().size = boxSize;
    VehicleController& controller = car.addComponent<VehicleController>();
    controller.engineRunning = true;
    return controller;
}

class DrivingTest : public ::testing::Test {
protected:
    void SetUp() override {
        installPhysics(world);
        layFloor(world);
    }

    VehicleController& makeCar(Vec3 boxSize = Vec3(1.8f, 1.0f, 4.0f), Vec3 position = Vec3(0, 1.2f, 0)) {
        return makeCarIn(world, boxSize, position);
    }

    void run(float seconds) { world.stepFrames(static_cast<int>(std::lround(seconds / kDriveFrame)), kDriveFrame); }
    // Steps until `done` holds (checked after each frame) or `limit` seconds passed; the time it took.
    std::optional<float> runUntil(const std::function<bool()>& done, float limit) {
        const double start = world.time().time;
        while (world.time().time - start < limit) {
            world.step(kDriveFrame);
            if (done()) return static_cast<float>(world.time().time - start);
        }
        return std::nullopt;
    }
    void hold(const char* key) { world.input().queueKeyDown(key); }
    void release(const char* key) { world.input().queueKeyUp(key); }

    // Warning and error lines the world logged.
    std::size_t problemLines() const {
        std::size_t n = 0;
        for (const LogLine& l : world.log().lines()) n += l.level != LogLevel::Info ? 1 : 0;
        return n;
    }
    static float heading(const GameObject& car) { return headingOf(car.forward(), 0); }
    static Rigidbody& bodyOf(VehicleController& car) { return *car.gameObject().getComponent<Rigidbody>(); }

    World world;
};

}  // namespace mg::test
