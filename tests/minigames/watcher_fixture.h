#pragma once
// A watcher on the mini-game test level: a character with a NavMeshAgent and an animator (the floats "x" and
// "y", the trigger "talk") standing at (0, 0, -10), its sound objects, a fail camera, a respawn point and patrol
// points. The player's pivot is at its feet (as the characters' are), so that watcher and player stand at the
// same height and distances are measured across the floor.
#include "minigame_fixture.h"
#include "minigames/patrol_watcher.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_mesh_agent.h"

#include <cmath>
#include <string>
#include <vector>

namespace mg::minigame_test {

inline constexpr Vec3 kWatcherHome{0.0f, 0.0f, -10.0f};

class WatcherLevel : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        // A smaller floor than the test level's: the navigation mesh is built from it for every level load.
        for (Json& o : levelRoot()["children"])
            if (o.value("name", "") == "Floor") o["components"][0]["fields"]["size"] = {60, 1, 60};
        fieldsOf("player", "CharacterController")["center"] = {0, 0.9, 0};
        object("playerStart")["position"] = {0, 0.02, 0};
        addToLevel(plainObject("w.sound1", "Sound1", false));
        addToLevel(plainObject("w.sound2", "Sound2", false));
        addToLevel(plainObject("w.fail", "FailSound", true));
        Json cam = plainObject("w.failcam", "FailCamera", false);
        cam["components"] = {{{"type", "Camera"}, {"fields", {{"depth", 4}}}}};
        addToLevel(cam);
        Json respawn = plainObject("w.respawn", "Respawn");
        respawn["position"] = {0, 0.02, 20};
        addToLevel(respawn);
    }
    // Patrol points "Point0", "Point1"... for the watcher's field `points`.
    Json patrolPoints(const std::vector<Vec3>& at) {
        Json list = Json::array();
        for (std::size_t i = 0; i < at.size(); ++i) {
            const std::string id = "w.point" + std::to_string(i);
            Json p = plainObject(id, "Point" + std::to_string(i));
            p["position"] = {at[i].x, at[i].y, at[i].z};
            addToLevel(p);
            list.push_back(ref(id));
        }
        return list;
    }
    // The watcher of class `type`; `first` places it before the level's managers in the scene.
    void addWatcher(const std::string& type, Json fields, bool first = false) {
        Json o = animatedModel("w.teacher", "Teacher", {"talk"});
        o["position"] = {kWatcherHome.x, kWatcherHome.y, kWatcherHome.z};
        Json& controller = o["components"][0]["fields"]["controller"];
        controller["parameters"].push_back({{"name", "x"}, {"type", "float"}});
        controller["parameters"].push_back({{"name", "y"}, {"type", "float"}});
        o["components"].push_back({{"type", "NavMeshAgent"}, {"fields", {{"speed", 2}}}});
        fields["mplayer"] = ref("player");
        fields["fAILSOUND"] = ref("w.fail");
        o["components"].push_back({{"type", type}, {"fields", fields}});
        Json& children = levelRoot()["children"];
        if (first)
            children.insert(children.begin(), o);
        else
            children.push_back(o);
    }

    // ---- after loading ----
    GameObject& watcher() { return at("Teacher"); }
    NavMeshAgent& agent() { return *watcher().getComponent<NavMeshAgent>(); }
    // Puts the player `away` units from the watcher along the direction `bearing` (degrees about up, 0 = +Z),
    // turned so that it looks along `facing` degrees (0 = +Z).
    void placePlayer(float away, float bearing, float facing) {
        const Vec3 from = watcher().position();
        const float b = bearing * 3.14159265f / 180.0f;
        player().setRotation(quatFromEuler(0, facing, 0));
        putPlayer(Vec3(from.x + away * std::sin(b), 0, from.z + away * std::cos(b)), 1);
    }
    float playerDistance() { return distance(watcher().position(), player().position()); }
};

}  // namespace mg::minigame_test
