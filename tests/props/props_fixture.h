#pragma once
// The test level with prop behaviours added to it: zones (trigger volumes standing on the floor along +X, away
// from the player and the car), plain scene objects to switch, buttons on the HUD bound to a prop's operations,
// and doors with an animator whose triggers are counted. Built on the checkpoint level: the player is walked or
// put somewhere, the car driven or put somewhere.
#include "tests/mission/checkpoint_fixture.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "props/register_props.h"

#include <string>
#include <vector>

namespace mg::props_test {

using namespace mg::mission_test;

// A reference field value to the object (or its first component of the field's class) with this id.
inline Json ref(const std::string& id) { return Json{{"ref", id}}; }

// A plain scene object with an id.
inline Json plain(const std::string& id, const std::string& name, bool active = true) {
    return Json{{"id", id}, {"name", name}, {"active", active}};
}

// A trigger volume of `size` at `at` carrying `component` with `fields`.
inline Json zone(const std::string& id, const std::string& name, Vec3 at, const std::string& component, const Json& fields,
                 Vec3 size = Vec3(2, 2, 2)) {
    return Json{{"id", id},
                {"name", name},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "Collider"}, {"fields", {{"isTrigger", true}, {"size", {size.x, size.y, size.z}}}}},
                  {{"type", component}, {"id", id + ".c"}, {"fields", fields.is_null() ? Json::object() : fields}}}}};
}

// An object with one component.
inline Json withComponent(const std::string& id, const std::string& name, const std::string& component, const Json& fields,
                          bool active = true) {
    Json o = plain(id, name, active);
    o["components"] = {{{"type", component}, {"id", id + ".c"}, {"fields", fields.is_null() ? Json::object() : fields}}};
    return o;
}

// An animator whose every trigger jumps at once (from any state) into the state of the same name, so the
// current state shows the last trigger fired; it rests in "Rest" until then.
inline Json animatorWithTriggers(const std::vector<std::string>& triggers, const std::vector<std::string>& moreStates = {}) {
    Json params = Json::array();
    Json states = Json::array({Json{{"name", "Rest"}, {"loop", true}}});
    Json transitions = Json::array();
    for (const std::string& t : triggers) {
        params.push_back(Json{{"name", t}, {"type", "trigger"}});
        states.push_back(Json{{"name", t}, {"loop", true}});
        transitions.push_back(Json{{"from", "Any"}, {"to", t}, {"duration", 0}, {"conditions", {{{"parameter", t}, {"mode", "If"}}}}});
    }
    for (const std::string& s : moreStates) states.push_back(Json{{"name", s}, {"loop", true}});
    return Json{{"type", "Animator"},
                {"fields", {{"controller", {{"parameters", params}, {"layers", {{{"name", "Base"}, {"states", states}, {"transitions", transitions}}}}}}}}};
}

// A sound: an audio source with a named clip of `length` seconds that does not play on awake.
inline Json sound(const std::string& id, const std::string& clip, float length = 1) {
    Json o = plain(id, id);
    o["components"] = {{{"type", "AudioSource"},
                        {"fields", {{"clip", {{"name", clip}, {"length", length}}}, {"playOnAwake", false}}}}};
    return o;
}

class PropsLevel : public CheckpointLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
        registerPropsTypes();
        untimedObjectives({"Go"});
    }

    // ---- before loading ----
    void add(const Json& object) { levelRoot()["children"].push_back(object); }
    // A button on the HUD canvas whose click calls `operation` of the `component` on the object with id `objectId`.
    void addButton(const std::string& id, const std::string& name, const std::string& objectId, const std::string& component,
                   const std::string& operation, bool active = true) {
        Json b = plain(id, name, active);
        b["components"] = {{{"type", "Image"}},
                           {{"type", "Button"},
                            {"fields", {{"onClick", {{{"target", ref(objectId)}, {"component", component}, {"operation", operation}}}}}}}};
        object("hud")["children"].push_back(b);
    }
    // A button on the HUD canvas bound to nothing (a panel button that a prop makes usable or not).
    void addPlainButton(const std::string& id, const std::string& name) {
        Json b = plain(id, name);
        b["components"] = {{{"type", "Image"}}, {{"type", "Button"}}};
        object("hud")["children"].push_back(b);
    }
    // A door (or any animated thing): an animator with these triggers and states, standing out of the way.
    void addDoor(const std::string& id, const std::string& name, const std::vector<std::string>& triggers,
                 const std::vector<std::string>& moreStates = {}) {
        Json d = plain(id, name);
        d["position"] = {0, 1, 40};
        d["components"] = Json::array({animatorWithTriggers(triggers, moreStates)});
        add(d);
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
    // Outcome calls so far: every onSuccess() and onFail() (and the start) asks for an advertisement.
    std::size_t adShows() {
        return adRequests(AdRequestKind::ShowInterstitial) + adRequests(AdRequestKind::ShowRewardedVideo);
    }
    bool levelWon() { return shown("PopCanvas/LevelUpPopup"); }
    bool levelLost() { return shown("PopCanvas/LevelFailPopup"); }
    std::size_t linesWith(const std::string& text) {
        std::size_t n = 0;
        for (const LogLine& line : Log::lines()) n += line.text == text ? 1 : 0;
        return n;
    }
};

}  // namespace mg::props_test
