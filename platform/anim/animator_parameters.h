#pragma once
// The live parameter values of one Animator. Every value is kept as a float (bools and triggers as 0 / 1, ints
// as whole numbers); the declared type decides which setter and which condition modes apply.
#include "platform/anim/animator_controller.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class AnimatorParameters {
public:
    AnimatorParameters() = default;
    explicit AnimatorParameters(const std::vector<AnimatorParameter>& declared);

    // Writes `value` when a parameter of that name and type exists; returns false otherwise (nothing changes).
    bool set(std::string_view name, AnimatorParameterType type, float value);
    // The value of a parameter of that name and type; none when there is no such parameter.
    std::optional<float> get(std::string_view name, AnimatorParameterType type) const;
    const AnimatorParameter* declaration(std::string_view name) const;
    // The value of a declared parameter whatever its type (conditions read it this way).
    float value(std::string_view name) const;

private:
    struct Slot {
        std::string name;
        AnimatorParameterType type;
        float value;
    };
    const Slot* slot(std::string_view name) const;
    Slot* slot(std::string_view name);
    std::vector<AnimatorParameter> declared_;
    std::vector<Slot> slots_;
};

// Whether one condition holds for the current parameter values. An unknown parameter never holds.
bool conditionHolds(const AnimatorCondition& condition, const AnimatorParameters& parameters);

}  // namespace mg
