#pragma once
// The episode test level with prop behaviours added to it: zones (trigger volumes standing on the floor along +X,
// away from the player and the car), plain scene objects to switch, buttons on the HUD bound to a prop's
// operations, and doors with an animator whose triggers are counted. The player is walked or put somewhere, the
// car driven or put somewhere.
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "props/register_props.h"
#include "tests/mission/episode_fixture.h"

#include <string>
#include <vector>

namespace mg::props_test {

using namespace mg::mission_test;

class PropsLevel : public EpisodeLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
        untimedObjectives({"Go"});
    }

    // ---- before loading ----
    // A button on the HUD canvas whose click calls `operation` of the `component` on the object with id `objectId`.
    void addButton(const std::string& id, const std::string& name, const std::string& objectId, const std::string& component,
                   const std::string& operation, bool active = true) {
        Json b = plainObject(id, name, active);
        b["components"] = {{{"type", "Image"}},
                           {{"type", "Button"},
                            {"fields", {{"onClick", {{{"target", ref(objectId)}, {"component", component}, {"operation", operation}}}}}}}};
        object("hud")["children"].push_back(b);
    }
    // A button on the HUD canvas bound to nothing (a panel button that a prop makes usable or not).
    void addPlainButton(const std::string& id, const std::string& name) {
        Json b = plainObject(id, name);
        b["components"] = {{{"type", "Image"}}, {{"type", "Button"}}};
        object("hud")["children"].push_back(b);
    }
    // A door (or any animated thing): an animator with these triggers and states, standing out of the way.
    void addDoor(const std::string& id, const std::string& name, const std::vector<std::string>& triggers,
                 const std::vector<std::string>& moreStates = {}) {
        Json d = plainObject(id, name);
        d["position"] = {0, 1, 40};
        d["components"] = Json::array({animatorWithTriggers(triggers, moreStates)});
        addToLevel(d);
    }

    // ---- after loading ----
    GameObject& obj(const std::string& path) { return at(path); }
    template <class T>
    T& component(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    // The HUD button at "HUD/<name>" tapped as the player would; false when the player could not reach it.
    bool press(const std::string& name) { return tap("HUD/" + name); }
    // The state the animator at `path` shows: the last trigger fired on it, or "Rest".
    std::string animState(const std::string& path) { return at(path).getComponent<Animator>()->currentState(0); }
};

}  // namespace mg::props_test
