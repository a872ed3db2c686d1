#pragma once
// The test level with a chase or driving episode added to it: the checkpoint test level (floor, player on foot at
// (0, 1, 0) facing +Z, the player's car 2.5 units ahead of them, HUD, popups) with the vehicle classes registered,
// and helpers to add episode objects, get into the car, drive it with the keys and read what the player sees.
#include "platform/physics/rigidbody.h"
#include "platform/ui/graphic.h"
#include "tests/mission/checkpoint_fixture.h"
#include "vehicles/register_vehicles.h"

#include <functional>
#include <string>
#include <vector>

namespace mg::vehicle_test {

using namespace mg::mission_test;

inline Json ref(const std::string& id) { return Json{{"ref", id}}; }

inline Json plainObject(const std::string& id, const std::string& name, bool active = true) {
    return Json{{"id", id}, {"name", name}, {"active", active}};
}

// A trigger volume of `size` at `at` carrying one component of `type` with `fields`.
inline Json triggerObject(const std::string& id, const std::string& name, Vec3 at, const std::string& type, const Json& fields,
                          Vec3 size = Vec3(2, 2, 2)) {
    return Json{{"id", id},
                {"name", name},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "Collider"}, {"fields", {{"isTrigger", true}, {"size", {size.x, size.y, size.z}}}}},
                  {{"type", type}, {"id", id + ".c"}, {"fields", fields}}}}};
}

// A kinematic body (a box of 1 x 1 x 1) tagged `tag`, for things that move into zones: crates, criminals, rivals.
inline Json movingBody(const std::string& id, const std::string& name, const std::string& tag, Vec3 at) {
    return Json{{"id", id},
                {"name", name},
                {"tag", tag},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "Collider"}, {"fields", {{"size", {1, 1, 1}}}}},
                  {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}}}}};
}

// A UI image used as a damage or health bar.
inline Json barImage(const std::string& id, const std::string& name, float authoredFill = 0) {
    Json o = plainObject(id, name);
    o["components"] = {{{"type", "Image"}, {"fields", {{"type", "Filled"}, {"fillAmount", authoredFill}}}}};
    return o;
}

inline Json textObject(const std::string& id, const std::string& name) {
    Json o = plainObject(id, name);
    o["components"] = {{{"type", "Text"}}};
    return o;
}

// A button whose click calls `operation` on the object with id `target`.
inline Json buttonObject(const std::string& id, const std::string& name, const std::string& target,
                         const std::string& operation, bool active = true) {
    Json o = plainObject(id, name, active);
    o["components"] = {{{"type", "Image"}},
                       {{"type", "Button"},
                        {"fields", {{"onClick", Json::array({{{"target", ref(target)}, {"operation", operation}}})}}}}};
    return o;
}

// A model whose animator goes at once to the state named after each trigger it is given (from "Rest").
inline Json animatedModel(const std::string& id, const std::string& name, const std::vector<std::string>& triggers) {
    Json parameters = Json::array(), states = Json::array({{{"name", "Rest"}, {"loop", true}}}), transitions = Json::array();
    for (const std::string& t : triggers) {
        parameters.push_back({{"name", t}, {"type", "trigger"}});
        states.push_back({{"name", t}, {"loop", true}});
        transitions.push_back(
            {{"from", "Any"}, {"to", t}, {"duration", 0}, {"conditions", {{{"parameter", t}, {"mode", "If"}}}}});
    }
    Json o = plainObject(id, name);
    o["components"] = {{{"type", "Animator"},
                        {"fields", {{"controller", {{"parameters", parameters},
                                                    {"layers", {{{"name", "Base"}, {"states", states}, {"transitions", transitions}}}}}}}}}};
    return o;
}

class VehicleLevel : public CheckpointLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
        registerVehiclesTypes();
    }

    // ---- the scene file, before loading ----
    void addToLevel(const Json& object) { levelRoot()["children"].push_back(object); }
    void addCanvas(const std::string& id, const std::string& name, const std::vector<Json>& children, bool active = true) {
        addToLevel(Json{{"id", id},
                        {"name", name},
                        {"active", active},
                        {"components", {{{"type", "Canvas"}, {"fields", {{"sortingOrder", 5}}}}}},
                        {"children", children}});
    }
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
    // An untimed level of one objective, started as the player starts it.
    void loadAndStart(const std::string& objectiveName = "Episode") {
        untimedObjectives({objectiveName});
        loadLevel();
        startPlay();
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
    // Steps until `condition` holds; false after `seconds`.
    bool until(const std::function<bool()>& condition, float seconds) {
        for (int n = 0; n < static_cast<int>(seconds / kFrame); ++n) {
            if (condition()) return true;
            step();
        }
        return condition();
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

    bool wonPopup() { return shown("PopCanvas/LevelUpPopup"); }
    bool lostPopup() { return shown("PopCanvas/LevelFailPopup"); }
    void letOutcomeShow() { step(150); }
    std::size_t momentAds() {
        return adRequests(AdRequestKind::ShowInterstitial) + adRequests(AdRequestKind::ShowRewardedVideo);
    }
    int savedOpenLevel() { return settings::getInt(world, "openlevel", 0); }
    std::size_t logged(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : Log::lines())
            if (l.text == line) ++n;
        return n;
    }
};

}  // namespace mg::vehicle_test
