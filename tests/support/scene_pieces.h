#pragma once
// Small scene objects tests add to a level before loading it, written once for every test program: plain objects,
// trigger volumes, buttons and their bindings, moving bodies, bars, texts, animated models and sounds.
#include "platform/scene/field_json.h"
#include "platform/math/types.h"

#include <string>
#include <vector>

namespace mg::test_support {

// A reference field value to the object (or its first component of the field's class) with this id.
inline Json ref(const std::string& id) { return Json{{"ref", id}}; }

// A plain object with an id for references, a name, shown or not.
inline Json plainObject(const std::string& id, const std::string& name, bool active = true) {
    return Json{{"id", id}, {"name", name}, {"active", active}};
}

// An object carrying one component of `type` (its id: the object's id and ".c").
inline Json withComponent(const std::string& id, const std::string& name, const std::string& type, const Json& fields,
                          bool active = true) {
    Json o = plainObject(id, name, active);
    o["components"] = {{{"type", type}, {"id", id + ".c"}, {"fields", fields.is_null() ? Json::object() : fields}}};
    return o;
}

// A trigger volume of `size` at `at` carrying one component of `type` (its id: the object's id and ".c").
inline Json triggerObject(const std::string& id, const std::string& name, Vec3 at, const std::string& type, const Json& fields,
                          Vec3 size = Vec3(2, 2, 2)) {
    return Json{{"id", id},
                {"name", name},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "Collider"}, {"fields", {{"isTrigger", true}, {"size", {size.x, size.y, size.z}}}}},
                  {{"type", type}, {"id", id + ".c"}, {"fields", fields.is_null() ? Json::object() : fields}}}}};
}

// A binding calling `operation` on the object with id `target`.
inline Json binding(const std::string& target, const std::string& operation) {
    return Json{{"target", ref(target)}, {"operation", operation}};
}

// A button (image and button) whose click runs `onClick`, with an id for references.
inline Json buttonObject(const std::string& id, const std::string& name, bool active = true, const Json& onClick = Json::array()) {
    return Json{{"id", id},
                {"name", name},
                {"active", active},
                {"components", {{{"type", "Image"}}, {{"type", "Button"}, {"fields", {{"onClick", onClick}}}}}}};
}

// A button whose click calls `operation` on the object with id `target`.
inline Json buttonCalling(const std::string& id, const std::string& name, const std::string& target, const std::string& operation,
                          bool active = true) {
    return buttonObject(id, name, active, Json::array({binding(target, operation)}));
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

inline Json textObject(const std::string& id, const std::string& name, bool active = true) {
    Json o = plainObject(id, name, active);
    o["components"] = {{{"type", "Text"}}};
    return o;
}

// An animator component whose every trigger jumps at once (from any state) into the state of the same name, so the
// current state shows the last trigger fired; it rests in "Rest" until then.
inline Json animatorWithTriggers(const std::vector<std::string>& triggers, const std::vector<std::string>& moreStates = {}) {
    Json parameters = Json::array(), states = Json::array({{{"name", "Rest"}, {"loop", true}}}), transitions = Json::array();
    for (const std::string& t : triggers) {
        parameters.push_back({{"name", t}, {"type", "trigger"}});
        states.push_back({{"name", t}, {"loop", true}});
        transitions.push_back({{"from", "Any"}, {"to", t}, {"duration", 0}, {"conditions", {{{"parameter", t}, {"mode", "If"}}}}});
    }
    for (const std::string& s : moreStates) states.push_back({{"name", s}, {"loop", true}});
    return Json{{"type", "Animator"},
                {"fields", {{"controller", {{"parameters", parameters},
                                            {"layers", {{{"name", "Base"}, {"states", states}, {"transitions", transitions}}}}}}}}};
}

// A model with such an animator.
inline Json animatedModel(const std::string& id, const std::string& name, const std::vector<std::string>& triggers) {
    Json o = plainObject(id, name);
    o["components"] = Json::array({animatorWithTriggers(triggers)});
    return o;
}

// A sound: an audio source with a named clip of `length` seconds that does not play on awake.
inline Json sound(const std::string& id, const std::string& clip, float length = 1) {
    Json o = plainObject(id, id);
    o["components"] = {{{"type", "AudioSource"}, {"fields", {{"clip", {{"name", clip}, {"length", length}}}, {"playOnAwake", false}}}}};
    return o;
}

}  // namespace mg::test_support
