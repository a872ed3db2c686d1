#pragma once
// The test level with checkpoint chains added to it: a floor to walk on, chains of CheckPointSystem links built
// from small JSON descriptions, and the player walked with its CharacterController (or put somewhere by the test).
// The player starts at (0, 1, 0) facing +Z with the car 2.5 units ahead; the chains stand along +X, away from it.
#include "mission/check_point_system.h"
#include "mission/register_mission.h"
#include "mission_fixture.h"
#include "platform/anim/animator.h"
#include "platform/packages/joystick.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/button.h"

#include <string>
#include <vector>

namespace mg::mission_test {

// One objective of the level's list.
inline Json objective(const std::string& name, float seconds = 0) {
    return Json{{"ObjectiveName", name}, {"ObjectiveDescription", name + "."}, {"ObjectiveTime", seconds}};
}

// A checkpoint: a 2 x 2 x 2 trigger volume with a CheckPointSystem of the given fields.
inline Json checkpointObject(const std::string& name, Vec3 at, const Json& fields, bool active = false) {
    return Json{{"name", name},
                {"active", active},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "Collider"}, {"fields", {{"isTrigger", true}, {"size", {2, 2, 2}}}}},
                  {{"type", "CheckPointSystem"}, {"fields", fields.is_null() ? Json::object() : fields}}}}};
}

class CheckpointLevel : public MissionLevel {
protected:
    void SetUp() override {
        MissionLevel::SetUp();
        levelRoot()["children"].push_back(Json{
            {"name", "Floor"},
            {"position", {0, -0.5, 0}},
            {"components", {{{"type", "Collider"}, {"fields", {{"size", {200, 1, 200}}, {"isStatic", true}}}}}}});
        // On the floor the car stands on its wheels.
        fieldsOf("car", "Rigidbody")["useGravity"] = true;
        addProps();
    }

    // Objects the actions switch, with ids for the checkpoints' fields: "cp.lamp", "cp.before", "cp.after" (off),
    // the cutscene rig "cp.rig" (off, a camera above the player's), the dialogue box "cp.box", its text "cp.text",
    // the objective bar "cp.taskbar", the speakers "cp.speaker1" to "cp.speaker3" (off), and the template
    // "cp.spark" (an effect of 1.5 s). The player's animator gets six layers: layer 5 is the action layer.
    void addProps() {
        const auto plain = [](const char* id, const char* name, bool active) {
            return Json{{"id", id}, {"name", name}, {"active", active}};
        };
        Json rig = plain("cp.rig", "CutsceneRig", false);
        rig["components"] = {{{"type", "Camera"}, {"fields", {{"depth", 3}}}}};
        Json text = plain("cp.text", "DialogueText", false);
        text["components"] = {{{"type", "Text"}}};
        Json after = plain("cp.after", "After", false);
        after["position"] = {3, 0, 7};
        Json before = plain("cp.before", "Before", true);
        before["rotation"] = {0, 45, 0};
        levelRoot()["children"].push_back(Json{
            {"name", "Props"},
            {"children",
             {plain("cp.lamp", "Lamp", true), before, after, rig, plain("cp.box", "DialogueBox", false), text,
              plain("cp.taskbar", "TaskBar", true), plain("cp.speaker1", "Speaker1", false),
              plain("cp.speaker2", "Speaker2", false), plain("cp.speaker3", "Speaker3", false)}}});
        scene["templates"].push_back(Json{
            {"id", "cp.spark"},
            {"name", "Spark"},
            {"components", {{{"type", "ParticleSystem"}, {"fields", {{"duration", 1.5}, {"loop", false}}}}}}});
        Json layers = Json::array();
        layers.push_back(Json{{"name", "Base"}, {"states", {{{"name", "Idle"}, {"loop", true}}, {{"name", "Wave"}}}}});
        for (int i = 1; i <= 4; ++i)
            layers.push_back(Json{{"name", "Layer" + std::to_string(i)}, {"states", {{{"name", "Empty"}}, {{"name", "Wave"}}}}});
        layers.push_back(Json{{"name", "Action"}, {"states", {{{"name", "Empty"}}, {{"name", "Pick"}}, {{"name", "Place"}}}}});
        fieldsOf("playerModel", "Animator")["controller"] =
            Json{{"parameters", {{{"name", "sitting"}, {"type", "bool"}}}}, {"layers", layers}};
    }

    Json& levelRoot() { return object("level"); }

    // A chain named `name` under the level root; its first link is switched on, the others off.
    void addChain(const std::string& name, std::vector<Json> links) {
        for (std::size_t i = 0; i < links.size(); ++i) links[i]["active"] = i == 0;
        levelRoot()["children"].push_back(Json{{"name", name}, {"children", links}});
    }
    // An untimed level with these objectives.
    void untimedObjectives(const std::vector<std::string>& names) {
        Json list = Json::array();
        for (const std::string& n : names) list.push_back(objective(n));
        setObjectives(list);
        levelFields()["isTimeTrial"] = false;
    }

    // ---- after loading ----
    CheckPointSystem& checkpoint(const std::string& path) { return *at(path).getComponent<CheckPointSystem>(); }
    GameObject& player() { return at("Player"); }
    GameObject& car() { return at("Car"); }
    Animator& playerAnimator() { return *at("Player/Model").getComponent<Animator>(); }
    Button& actionButton() { return *at("HUD/ActionButton").getComponent<Button>(); }
    bool controlsGiven() { return canvasOn("PlayerControls"); }
    bool stickFrozen() { return at("PlayerControls/Stick").getComponent<Joystick>()->domove; }
    bool messageShown(const std::string& message) { return shown("HUD/Message") && text("HUD/Message") == message; }

    // Walks the player on the floor toward `target` (its height ignored) at `speed` units per second, one frame per
    // step, until it stands there. Fails the test when it does not get there within `limit` seconds.
    void walkTo(Vec3 target, float speed = 5, float limit = 20) {
        CharacterController& cc = *player().getComponent<CharacterController>();
        for (int frame = 0; frame < static_cast<int>(limit / kFrame); ++frame) {
            const Vec3 here = player().position();
            Vec3 flat(target.x - here.x, 0, target.z - here.z);
            const float left = magnitude(flat);
            if (left < 0.01f) return;
            const float stepLength = std::min(left, speed * kFrame);
            cc.move(flat / left * stepLength + Vec3(0, -0.05f, 0));
            step();
        }
        ADD_FAILURE() << "the player did not reach (" << target.x << ", " << target.z << ")";
    }
    // Puts the player at `where` (keeping its height) and lets the physics see it.
    void putPlayer(Vec3 where, int frames = 2) {
        player().setPosition(Vec3(where.x, player().position().y, where.z));
        step(frames);
    }
    // Puts the car at `where` (its own height kept) and lets the physics see it.
    void putCar(Vec3 where, int frames = 2) {
        car().setPosition(Vec3(where.x, car().position().y, where.z));
        step(frames);
    }
    // Seconds of game time since the level was created.
    double levelTime() const { return world.time().time - world.time().sceneLoadTime; }
};

}  // namespace mg::mission_test
