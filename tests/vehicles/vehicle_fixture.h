#pragma once
// The episode test level (floor, player on foot at (0, 1, 0) facing +Z, the player's car 2.5 units ahead of them,
// HUD, popups) with a chase or driving episode added to it: the vehicle classes registered, and helpers to get into
// the car, drive it with the keys and read bars and poses.
#include "platform/physics/rigidbody.h"
#include "platform/ui/graphic.h"
#include "tests/mission/episode_fixture.h"
#include "vehicles/register_vehicles.h"

#include <functional>
#include <string>
#include <vector>

namespace mg::vehicle_test {

using namespace mg::mission_test;

class VehicleLevel : public EpisodeLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
    }

    // ---- the scene file, before loading ----
    // Gives the player's model a trigger parameter per name (the attacks and hits of the episodes).
    void playerModelTriggers(const std::vector<std::string>& triggers) {
        Json& controller = fieldsOf("playerModel", "Animator")["controller"];
        for (const std::string& t : triggers) {
            controller["parameters"].push_back({{"name", t}, {"type", "trigger"}});
            controller["layers"][0]["states"].push_back({{"name", t}, {"loop", true}});
            controller["layers"][0]["transitions"].push_back(
                {{"from", "Any"}, {"to", t}, {"duration", 0}, {"conditions", {{{"parameter", t}, {"mode", "If"}}}}});
        }
    }

    // ---- playing ----
    // Walks to `target` by the side of the car (which stands 2.5 units ahead of the player's start).
    void walkPastCarTo(Vec3 target) {
        walkTo(Vec3(-3, 1, player().position().z));
        walkTo(Vec3(-3, 1, target.z));
        walkTo(target);
    }
    void keyDown(const std::string& key) { world.input().queueKeyDown(key); }
    void keyUp(const std::string& key) { world.input().queueKeyUp(key); }
    // Gets into the car with the HUD button, as the player does, and waits until they sit in it.
    void getIntoCar() {
        ASSERT_TRUE(tap("HUD/SitInCar"));
        step(70);
        ASSERT_EQ(level().getPlayerState(), PlayerState::onRide);
    }
    Rigidbody& carBody() { return *car().getComponent<Rigidbody>(); }
    float carSpeed() { return magnitude(carBody().velocity()); }
    float fill(const std::string& path) { return at(path).getComponent<Image>()->fillAmount(); }
    void setFill(const std::string& path, float f) { at(path).getComponent<Image>()->setFillAmount(f); }
    std::string pose(const std::string& path) { return at(path).getComponent<Animator>()->currentState(); }
    // Moves a body to `where` and lets the physics see it.
    void moveTo(const std::string& path, Vec3 where, int frames = 2) {
        at(path).setPosition(where);
        step(frames);
    }
};

}  // namespace mg::vehicle_test
