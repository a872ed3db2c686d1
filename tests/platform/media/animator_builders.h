/*
 * Assembles animator controllers in memory from the inside out: conditions go into transitions,
 * states and transitions into layers, and layers with parameters into a controller. The helpers
 * take strings and vectors by value and move them into the result. Names are the only link between
 * the pieces, and nothing here checks that they match.
 */
#pragma once
// Small builders for authored controllers in tests.
#include "platform/anim/animator_controller.h"

#include <string>
#include <vector>

namespace mg::test {

inline AnimatorState state(std::string name, float length = 1, bool loop = false) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    return s;
}

// The default is passed as a float whatever the parameter's type.
inline AnimatorParameter parameter(std::string name, AnimatorParameterType type, float defaultValue = 0) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    p.defaultValue.value = defaultValue;
    return p;
}

inline AnimatorCondition condition(std::string parameterName, ConditionMode mode, float threshold = 0) {
    // Filled by position, so the order must match the members of AnimatorCondition.
    return AnimatorCondition{std::move(parameterName), mode, threshold};
}

inline AnimatorTransition transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                                     float duration = 0) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

inline AnimatorTransition afterExitTime(std::string from, std::string to, float exitTime, float duration = 0) {
    // Has no conditions, so the exit time is the only trigger set here; hasExitTime is set
    // together with the time.
    AnimatorTransition t = transition(std::move(from), std::move(to), {}, duration);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

inline AnimatorLayer layer(std::string name, std::vector<AnimatorState> states,
                           std::vector<AnimatorTransition> transitions = {}) {
    AnimatorLayer l;
    l.name = std::move(name);
    l.states = std::move(states);
    l.transitions = std::move(transitions);
    return l;
}

inline AnimatorController controllerOf(std::vector<AnimatorParameter> parameters, std::vector<AnimatorLayer> layers) {
    AnimatorController c;
    c.parameters = std::move(parameters);
    c.layers = std::move(layers);
    return c;
}

}  // namespace mg::test
