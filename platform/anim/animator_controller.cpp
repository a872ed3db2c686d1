/*
 * Ties controller data to its scene field names, finds states by name and checks a controller for
 * mistakes. The describe() functions decide the names used in scene data, so a member can be
 * renamed freely but its string cannot. Transitions and default states refer to states by name,
 * and stateIndex() turns a name into an index for the Animator and the checks alike.
 * validateController() returns messages instead of throwing, which leaves the caller to decide
 * what a problem means.
 */
#include "platform/anim/animator_controller.h"

#include "platform/scene/field_json.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

namespace mg {

const SceneFieldCodec& FieldTraits<ParameterDefault>::sceneCodec() {
    // Both kinds of default end up as one float: true becomes 1, false 0, and 2.5 stays 2.5. A
    // string, null, list or object throws. Writing gives a number, so a default read as true is
    // written back as 1.
    static const SceneFieldCodec codec{
        [](const Json& j, void* v, FieldContext&) {
            auto& start = *static_cast<ParameterDefault*>(v);
            if (j.is_boolean()) start.value = j.get<bool>() ? 1.0f : 0.0f;
            else if (j.is_number()) start.value = j.get<float>();
            else throw typeMismatch("a number or true / false", j);
        },
        [](const void* v, FieldContext&) -> Json { return static_cast<const ParameterDefault*>(v)->value; }};
    return codec;
}

// The scene name `default` is a C++ keyword, so the member behind it is called defaultValue.
void AnimatorParameter::describe(StructBuilder<AnimatorParameter>& b) {
    b.field("name", &AnimatorParameter::name)
        .field("type", &AnimatorParameter::type)
        .field("default", &AnimatorParameter::defaultValue);
}

void AnimatorCondition::describe(StructBuilder<AnimatorCondition>& b) {
    b.field("parameter", &AnimatorCondition::parameter)
        .field("mode", &AnimatorCondition::mode)
        .field("threshold", &AnimatorCondition::threshold);
}

void AnimatorState::describe(StructBuilder<AnimatorState>& b) {
    b.field("name", &AnimatorState::name)
        .field("length", &AnimatorState::length)
        .field("loop", &AnimatorState::loop)
        .field("speed", &AnimatorState::speed)
        .field("curves", &AnimatorState::curves);
}

void AnimatorTransition::describe(StructBuilder<AnimatorTransition>& b) {
    b.field("from", &AnimatorTransition::from)
        .field("to", &AnimatorTransition::to)
        .field("conditions", &AnimatorTransition::conditions)
        .field("hasExitTime", &AnimatorTransition::hasExitTime)
        .field("exitTime", &AnimatorTransition::exitTime)
        .field("duration", &AnimatorTransition::duration)
        .field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorLayer::describe(StructBuilder<AnimatorLayer>& b) {
    b.field("name", &AnimatorLayer::name)
        .field("states", &AnimatorLayer::states)
        .field("defaultState", &AnimatorLayer::defaultState)
        .field("transitions", &AnimatorLayer::transitions);
}

void AnimatorController::describe(StructBuilder<AnimatorController>& b) {
    b.field("parameters", &AnimatorController::parameters).field("layers", &AnimatorController::layers);
}

// Exact match, first one wins: a second state of the same name cannot be reached by name. Gives -1
// when there is none.
int AnimatorLayer::stateIndex(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// Gives -1 only for a layer without states. With states Idle and Run, an empty default and a
// misspelt "Runn" both give 0, Idle; validateController() reports the misspelt one.
int AnimatorLayer::defaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    const int i = stateIndex(defaultState);
    return i >= 0 ? i : 0;
}

namespace {

// The pointer leads into the controller's own list and holds only as long as that list is
// unchanged.
const AnimatorParameter* findParameter(const AnimatorController& c, std::string_view name) {
    for (const auto& p : c.parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// On/off tests go with bools and triggers, order tests with both number types, and equality with
// ints alone: a Float has no equality test.
bool modeFits(ConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case ConditionMode::If:
        case ConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    // Reached only by a value outside the modes listed above, which then fits no type.
    return false;
}

}  // namespace

// Collects every problem it finds instead of stopping at the first, so one run shows all that
// needs correcting.
std::vector<std::string> validateController(const AnimatorController& controller) {
    std::vector<std::string> problems;
    std::set<std::string> parameterNames;
    for (const auto& p : controller.parameters) {
        // Unnamed parameters skip the duplicate test, so two of them give two "no name" messages
        // and none about a repeat.
        if (p.name.empty()) problems.push_back("a parameter has no name");
        else if (!parameterNames.insert(p.name).second)
            problems.push_back(fmt::format("parameter \"{}\" is declared twice", p.name));
    }
    for (const auto& layer : controller.layers) {
        const std::string where = fmt::format("layer {}", layer.name.empty() ? "(unnamed)" : layer.name);
        std::set<std::string> stateNames;
        for (const auto& s : layer.states) {
            // Names must be unique within a layer only. The same name on several layers is
            // allowed, and layer -1 in play() addresses them all.
            if (!stateNames.insert(s.name).second)
                problems.push_back(fmt::format("{}: state \"{}\" is declared twice", where, s.name));
            // The negated comparison also fails for NaN, which `length <= 0` would let through;
            // isfinite() adds infinity.
            if (!(s.length > 0) || !std::isfinite(s.length))
                problems.push_back(fmt::format("{}: state \"{}\" needs a length above 0 seconds", where, s.name));
            // A speed of 0 is accepted.
            if (!std::isfinite(s.speed) || s.speed < 0)
                problems.push_back(fmt::format("{}: state \"{}\" needs a speed of 0 or more", where, s.name));
            // Keys are in increasing time, so looking at the last one is enough. The tolerance
            // absorbs rounding: in a 1 s state a key at 1.00005 passes and one at 1.01 is
            // reported.
            for (const auto& c : s.curves)
                if (c.lastKeyTime() > s.length + 1e-4f)
                    problems.push_back(fmt::format("{}: state \"{}\": curve {} has a key at {} s, after the state's length "
                                                   "of {} s; it is never reached",
                                                   where, s.name, c.address(), c.lastKeyTime(), s.length));
        }
        // An empty default is valid and means the first state.
        if (!layer.defaultState.empty() && layer.stateIndex(layer.defaultState) < 0)
            problems.push_back(fmt::format("{}: default state \"{}\" is not one of its states", where, layer.defaultState));
        // Transitions have no name, so messages identify them by index and end states.
        for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
            const auto& t = layer.transitions[i];
            const std::string tr = fmt::format("{}: transition {} ({} -> {})", where, i, t.from, t.to);
            // kAnyState is accepted as a source only; the target has to be a state of this layer.
            if (t.from != kAnyState && layer.stateIndex(t.from) < 0)
                problems.push_back(fmt::format("{} leaves from unknown state \"{}\"", tr, t.from));
            if (layer.stateIndex(t.to) < 0) problems.push_back(fmt::format("{} goes to unknown state \"{}\"", tr, t.to));
            if (!t.hasExitTime && t.conditions.empty())
                problems.push_back(fmt::format("{} has neither an exit time nor a condition and never fires", tr));
            // A duration of 0 is valid; samplePose() gives such a transition the full weight 1.
            if (!(t.duration >= 0) || !std::isfinite(t.duration))
                problems.push_back(fmt::format("{} needs a duration of 0 seconds or more", tr));
            for (const auto& c : t.conditions) {
                // The mode is checked only once the parameter is found, so an unknown name gives
                // one message, not two. Testing a Bool with Greater is a mismatch.
                const AnimatorParameter* p = findParameter(controller, c.parameter);
                if (!p) problems.push_back(fmt::format("{} tests unknown parameter \"{}\"", tr, c.parameter));
                else if (!modeFits(c.mode, p->type))
                    problems.push_back(fmt::format("{} tests parameter \"{}\" with a mode that does not fit its type", tr,
                                                   c.parameter));
            }
        }
    }
    return problems;
}


}  // namespace mg
