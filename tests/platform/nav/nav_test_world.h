#pragma once
// Test fixture: a world with navigation, helpers that build static level geometry from colliders the way
// authored level roots hold it, and a helper that steps frames until a condition holds.
#include "platform/core/world.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"

#include <gtest/gtest.h>

#include <functional>

namespace mg::test {

constexpr float kFrame = 1.0f / 60.0f;

class NavWorld : public ::testing::Test {
protected:

    // A static collider object under `parent` (or a root). Fields are set while the object is inactive, so the
    // collider is enabled once, with its final shape.
    Collider& staticCollider(GameObject* parent, std::string name, Vec3 position, ColliderShape shape,
                             const std::function<void(Collider&)>& shapeIt = {}) {
        GameObject& o = world.createObject(std::move(name), parent);
        const bool wasActive = o.activeSelf();
        o.setActive(false);
        o.setPosition(position);
        Collider& c = o.addComponent<Collider>();
        c.shape = shape;
        c.isStatic = true;
        if (shapeIt) shapeIt(c);
        o.setActive(wasActive);
        return c;
    }

    // A box whose top face is at y = `top`.
    Collider& box(GameObject* parent, Vec3 centerXZ, Vec3 size, float top = 0, std::string name = "Box") {
        return staticCollider(parent, std::move(name), Vec3(centerXZ.x, top - size.y / 2, centerXZ.z),
                              ColliderShape::Box, [&](Collider& c) { c.size = size; });
    }
    // A floor slab 1 unit thick with its top at y = 0.
    Collider& floor(GameObject* parent, Vec3 centerXZ, float width, float depth, std::string name = "Floor") {
        return box(parent, centerXZ, Vec3(width, 1, depth), 0, std::move(name));
    }
    // A 2 unit tall obstacle standing on the floor.
    Collider& obstacle(GameObject* parent, Vec3 centerXZ, Vec3 footprint, std::string name = "Obstacle") {
        return box(parent, centerXZ, Vec3(footprint.x, 2, footprint.z), 2, std::move(name));
    }

    GameObject& levelRoot(std::string name, bool active = false) {
        GameObject& root = world.createObject(std::move(name));
        root.setActive(active);
        return root;
    }

    NavMeshAgent& agentAt(Vec3 position, GameObject* parent = nullptr, std::string name = "Walker") {
        GameObject& o = world.createObject(std::move(name), parent);
        o.setPosition(position);
        return o.addComponent<NavMeshAgent>();
    }

    // Steps until `done` holds after a frame; returns the frames stepped, or -1 after `maxFrames`.
    int stepUntil(const std::function<bool()>& done, int maxFrames, float dt = kFrame) {
        for (int i = 1; i <= maxFrames; ++i) {
            world.step(dt);
            if (done()) return i;
        }
        return -1;
    }

    // Frames a walk of `distance` may take: accelerating, cruising and braking, with a margin of a quarter.
    static int frameBudget(float distance, float speed, float acceleration, float dt = kFrame) {
        const float seconds = distance / speed + 2 * speed / acceleration;
        return static_cast<int>(seconds * 1.25f / dt) + 10;
    }

    static float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

    World world;
    NavigationSystem& nav = installNavigation(world);
};

}  // namespace mg::test
