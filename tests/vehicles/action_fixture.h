#pragma once
// The test level with an action episode added to it: trigger volumes the player walks into, props tagged as the
// episodes expect that move through the volumes on kinematic bodies, models whose animators show the last trigger
// they were given as their state, and renderers whose material the player sees.
#include "../minigames/minigame_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "vehicles/register_vehicles.h"

#include <string>

namespace mg::action_test {

using namespace mg::minigame_test;

// A small box tagged `tag` on a kinematic body: it moves only where the test puts it.
inline Json taggedProp(const std::string& id, const std::string& name, const std::string& tag, Vec3 at) {
    Json o = plainObject(id, name);
    o["tag"] = tag;
    o["position"] = {at.x, at.y, at.z};
    o["components"] = {{{"type", "Collider"}, {"fields", {{"size", {0.4, 0.4, 0.4}}}}},
                       {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}}};
    return o;
}

// A box drawn with the material `material`.
inline Json dressed(const std::string& id, const std::string& name, const std::string& material) {
    Json o = plainObject(id, name);
    o["components"] = {{{"type", "MeshRenderer"}, {"fields", {{"materials", {material}}}}}};
    return o;
}

inline Json cameraObject(const std::string& id, const std::string& name, bool active = false) {
    Json o = plainObject(id, name, active);
    o["components"] = {{{"type", "Camera"}, {"fields", {{"depth", 2}}}}};
    return o;
}

inline Json soundObject(const std::string& id, const std::string& name, const std::string& clip) {
    Json o = plainObject(id, name);
    o["components"] = {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}, {"clip", {{"name", clip}, {"length", 1}}}}}}};
    return o;
}

class ActionLevel : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
    }

    // Puts a kinematic prop at `to` and lets the physics see it there.
    void moveProp(const std::string& path, Vec3 to) {
        at(path).setPosition(to);
        step(2);
    }
    std::string materialOf(const std::string& path) {
        const Material* m = at(path).getComponent<Renderer>()->material();
        return m ? m->name() : "";
    }
};

}  // namespace mg::action_test
