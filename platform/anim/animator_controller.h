#pragma once
// The authored state machine of an Animator, as scene data: parameters, and layers of states joined by
// transitions. These are plain value structs that the scene loader reads through the registry; the runtime
// state lives in the Animator.
//
//     "controller": {
//       "parameters": [{"name": "open", "type": "trigger"}, {"name": "door", "type": "int", "default": 0}],
//       "layers": [{"name": "Base", "defaultState": "Closed",
//                   "states": [{"name": "Closed", "length": 1, "loop": true}, {"name": "Open", "length": 0.8}],
//                   "transitions": [{"from": "Closed", "to": "Open", "duration": 0.2,
//                                    "conditions": [{"parameter": "open", "mode": "If"}]}]}]
//     }
#include "platform/anim/animation_curve.h"
#include "platform/core/field_type.h"
#include "platform/core/registry.h"

#include <string>
#include <string_view>
#include <vector>

namespace mg {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
MG_ENUM_NAMES(AnimatorParameterType,
              {"float", AnimatorParameterType::Float}, {"int", AnimatorParameterType::Int},
              {"bool", AnimatorParameterType::Bool}, {"trigger", AnimatorParameterType::Trigger});

// If / IfNot test a bool or trigger; Greater / Less an int or float; Equals / NotEqual an int.
enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };
MG_ENUM_NAMES(ConditionMode,
              {"If", ConditionMode::If}, {"IfNot", ConditionMode::IfNot}, {"Greater", ConditionMode::Greater},
              {"Less", ConditionMode::Less}, {"Equals", ConditionMode::Equals},
              {"NotEqual", ConditionMode::NotEqual});

// A parameter's start value. Written in a scene as a number or as true / false.
struct ParameterDefault {
    float value = 0;
};

template <>
struct FieldTraits<ParameterDefault> {
    static constexpr FieldKind kind = FieldKind::Custom;
    static const char* typeName() { return "number or bool"; }
    static const SceneFieldCodec& sceneCodec();  // a number, or true / false (1 / 0)
    static void remap(void*, const RefRemap&) {}
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    ParameterDefault defaultValue;

    static const char* structName() { return "AnimatorParameter"; }
    static void describe(StructBuilder<AnimatorParameter>& b);
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;

    static const char* structName() { return "AnimatorCondition"; }
    static void describe(StructBuilder<AnimatorCondition>& b);
};

struct AnimatorState {
    std::string name;
    float length = 1;   // seconds of the state's clip at speed 1
    bool loop = false;
    float speed = 1;    // multiplies the animator's speed
    // The state's clip: what it moves over its length (animation_curve.h). A state without curves moves nothing.
    std::vector<AnimationCurve> curves{};

    static const char* structName() { return "AnimatorState"; }
    static void describe(StructBuilder<AnimatorState>& b);
};

// The state name that makes a transition leave from whatever state is current.
inline constexpr std::string_view kAnyState = "Any";

struct AnimatorTransition {
    std::string from;  // a state name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;         // normalised time of the source state (1 = one clip length)
    float duration = 0.25f;     // seconds of the blend (fixed time, not normalised)
    bool canTransitionToSelf = true;  // only for "Any": may restart the current state

    static const char* structName() { return "AnimatorTransition"; }
    static void describe(StructBuilder<AnimatorTransition>& b);
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTransition> transitions;  // checked in this order, "Any" ones first

    int stateIndex(std::string_view state) const;  // -1 when absent
    int defaultStateIndex() const;

    static const char* structName() { return "AnimatorLayer"; }
    static void describe(StructBuilder<AnimatorLayer>& b);
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    static const char* structName() { return "AnimatorController"; }
    static void describe(StructBuilder<AnimatorController>& b);
};

// Problems of an authored controller, one readable line each ("layer Base: transition 2 goes to unknown state
// \"Opne\""). An empty list means the controller is sound.
std::vector<std::string> validateController(const AnimatorController& controller);


}  // namespace mg
