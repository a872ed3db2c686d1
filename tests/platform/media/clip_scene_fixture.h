#pragma once
// Small scenes with animated objects, loaded from JSON text as the content loader loads them, on a world with
// animation, physics and UI installed.
#include "media_fixture.h"

#include "platform/anim/animator.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/register_physics.h"
#include "platform/scene/scene_providers.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"

#include <memory>
#include <string>

namespace mg::test {

class ClipScene : public MediaTest {
protected:
    ClipScene() {
        installPhysics(world);
        installUi(world);
        world.setSceneProvider(scenes);
    }

    // Loads a scene "Clips" of these root objects.
    void load(const Json& objects) {
        scenes->add("Clips", Json{{"scene", "Clips"}, {"objects", objects}}.dump(1));
        ASSERT_TRUE(world.loadSceneNow("Clips")) << (world.log().lines().empty() ? "" : world.log().lines().back().text);
    }
    GameObject& at(const std::string& path) {
        GameObject* o = world.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }

    std::shared_ptr<InMemorySceneProvider> scenes = std::make_shared<InMemorySceneProvider>();
};

// {"time": t, "value": v}
inline Json key(float time, Json value) { return Json{{"time", time}, {"value", std::move(value)}}; }

inline Json curve(std::string path, std::string property, Json keys, std::string interpolation = "linear") {
    return Json{{"path", std::move(path)},
                {"property", std::move(property)},
                {"interpolation", std::move(interpolation)},
                {"keys", std::move(keys)}};
}

// An animator component with one layer of these states and transitions, and an int parameter "door".
inline Json animatorWith(Json states, Json transitions = Json::array(), std::string defaultState = "") {
    return Json{{"type", "Animator"},
                {"fields",
                 {{"controller",
                   {{"parameters", {{{"name", "door"}, {"type", "int"}}}},
                    {"layers",
                     {{{"name", "Base"},
                       {"defaultState", std::move(defaultState)},
                       {"states", std::move(states)},
                       {"transitions", std::move(transitions)}}}}}}}}};
}

// A transition taken when the int "door" equals `value`, blending over `duration` seconds.
inline Json whenDoorIs(std::string from, std::string to, int value, float duration) {
    return Json{{"from", std::move(from)},
                {"to", std::move(to)},
                {"duration", duration},
                {"conditions", {{{"parameter", "door"}, {"mode", "Equals"}, {"threshold", value}}}}};
}

inline Json clipState(std::string name, float length, Json curves = Json::array(), bool loop = false) {
    return Json{{"name", std::move(name)}, {"length", length}, {"loop", loop}, {"curves", std::move(curves)}};
}

}  // namespace mg::test
