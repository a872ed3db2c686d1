/*
 * Turns declared parameters into live slots, one per name, and tests transition conditions against
 * them. The typed set and get refuse a name whose slot has another type, while conditions read the
 * raw float whatever the type. The declarations are kept beside the slots, so a condition can tell
 * an unknown parameter from one whose value is 0.
 */
#include "platform/anim/animator_parameters.h"

#include <cmath>

namespace mg {

AnimatorParameters::AnimatorParameters(const std::vector<AnimatorParameter>& declared) : declared_(declared) {
    for (const auto& p : declared) {
        if (slot(p.name)) continue;  // a duplicate declaration keeps the first one
        float v = p.defaultValue.value;
        // Equals compares with ==, so an Int slot has to start on a whole number. Halves go away
        // from zero: 2.5 becomes 3 and -2.5 becomes -3.
        if (p.type == AnimatorParameterType::Int) v = std::round(v);
        if (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger) v = v != 0 ? 1.0f : 0.0f;
        slots_.push_back({p.name, p.type, v});
    }
}

const AnimatorParameters::Slot* AnimatorParameters::slot(std::string_view name) const {
    for (const auto& s : slots_)
        if (s.name == name) return &s;
    return nullptr;
}

AnimatorParameters::Slot* AnimatorParameters::slot(std::string_view name) {
    for (auto& s : slots_)
        if (s.name == name) return &s;
    return nullptr;
}

bool AnimatorParameters::set(std::string_view name, AnimatorParameterType type, float value) {
    Slot* s = slot(name);
    if (!s || s->type != type) return false;
    // Stored as given: the constructor's rounding and folding to 0 or 1 are not repeated, so the
    // caller passes a value already in the form of its type.
    s->value = value;
    return true;
}

std::optional<float> AnimatorParameters::get(std::string_view name, AnimatorParameterType type) const {
    const Slot* s = slot(name);
    if (!s || s->type != type) return std::nullopt;
    return s->value;
}

const AnimatorParameter* AnimatorParameters::declaration(std::string_view name) const {
    for (const auto& p : declared_)
        if (p.name == name) return &p;
    return nullptr;
}

float AnimatorParameters::value(std::string_view name) const {
    const Slot* s = slot(name);
    return s ? s->value : 0.0f;
}

bool conditionHolds(const AnimatorCondition& condition, const AnimatorParameters& parameters) {
    // Without this check an unknown name would read as 0 and satisfy IfNot, or Less with a
    // threshold above 0.
    if (!parameters.declaration(condition.parameter)) return false;
    const float v = parameters.value(condition.parameter);
    switch (condition.mode) {
        case ConditionMode::If: return v != 0;
        case ConditionMode::IfNot: return v == 0;
        case ConditionMode::Greater: return v > condition.threshold;
        case ConditionMode::Less: return v < condition.threshold;
        // Int parameters hold whole numbers; an authored threshold like 1.0000001 still means 1.
        case ConditionMode::Equals: return v == std::round(condition.threshold);
        case ConditionMode::NotEqual: return v != std::round(condition.threshold);
    }
    return false;
}

}  // namespace mg
