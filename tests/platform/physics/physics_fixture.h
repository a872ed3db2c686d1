#pragma once
// Test fixture for the physics module: a world with physics, helpers that build small scenes in code, and a
// component that writes every trigger and collision event it receives into a journal.
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mg::test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes "label:event:otherObject" for each event (solid contacts as collisionEnter/Stay/Exit).
class ContactLog : public Component {
public:
    std::string label;
    std::vector<Collision> collisions;  // every collision event's argument, in order

    void onTriggerEnter(Collider& other) override { note("triggerEnter", other); }
    void onTriggerStay(Collider& other) override { note("triggerStay", other); }
    void onTriggerExit(Collider& other) override { note("triggerExit", other); }
    void onCollisionEnter(const Collision& c) override { noteCollision("collisionEnter", c); }
    void onCollisionStay(const Collision& c) override { noteCollision("collisionStay", c); }
    void onCollisionExit(const Collision& c) override { noteCollision("collisionExit", c); }

private:
    void note(const char* what, Collider& other) {
        journal().push_back(label + ":" + what + ":" + other.gameObject().name());
    }
    void noteCollision(const char* what, const Collision& c) {
        collisions.push_back(c);
        journal().push_back(label + ":" + what + ":" + (c.gameObject ? c.gameObject->name() : "?"));
    }
};

// Counts of each event kind in the journal for one receiver label.
inline int countOf(const std::string& entry) {
    int n = 0;
    for (const auto& e : journal()) n += e == entry;
    return n;
}

// The journal with consecutive repeats folded: "a", "a", "b" -> "a x2", "b".
inline std::vector<std::string> folded() {
    std::vector<std::string> out;
    int run = 0;
    for (std::size_t i = 0; i < journal().size(); ++i) {
        ++run;
        if (i + 1 == journal().size() || journal()[i + 1] != journal()[i]) {
            out.push_back(run == 1 ? journal()[i] : journal()[i] + " x" + std::to_string(run));
            run = 0;
        }
    }
    return out;
}

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(kStep);
    }

    Collider& box(GameObject& o, Vec3 size, bool trigger = false) {
        auto& c = o.addComponent<Collider>();
        c.shape = ColliderShape::Box;
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    GameObject& boxObject(std::string name, Vec3 position, Vec3 size, bool trigger = false) {
        GameObject& o = world.createObject(std::move(name));
        o.setPosition(position);
        box(o, size, trigger);
        return o;
    }
    GameObject& sphereObject(std::string name, Vec3 position, float radius, bool trigger = false) {
        GameObject& o = world.createObject(std::move(name));
        o.setPosition(position);
        auto& c = o.addComponent<Collider>();
        c.shape = ColliderShape::Sphere;
        c.radius = radius;
        c.isTrigger = trigger;
        return o;
    }
    Rigidbody& body(GameObject& o, bool gravity = false) {
        auto& rb = o.addComponent<Rigidbody>();
        rb.useGravity = gravity;
        return rb;
    }
    ContactLog& logOn(GameObject& o, std::string label) {
        auto& l = o.addComponent<ContactLog>();
        l.label = std::move(label);
        return l;
    }
    GameObject& floor(float topY = 0) { return boxObject("Floor", Vec3(0, topY - 0.5f, 0), Vec3(40, 1, 40)); }
    CharacterController& character(std::string name, Vec3 feet) {
        GameObject& o = world.createObject(std::move(name));
        o.setPosition(feet);
        auto& cc = o.addComponent<CharacterController>();
        cc.center = Vec3(0, 1, 0);  // feet at the object's origin
        return cc;
    }

    World world;
    PhysicsSystem& physics = installPhysics(world);
};

}  // namespace mg::test
