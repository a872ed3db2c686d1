#pragma once
// The argument of an operation that a script calls, written as a word: none, true/false, an integer, a number,
// a text, or the path of an object, read as the kind the operation takes.
#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/core/binding.h"

#include <optional>
#include <string>

namespace mg {

// The value for an operation taking `kind`, or nullopt with the reason in `why`.
std::optional<Value> callArgument(const World& world, const std::string& text, ValueKind kind, std::string& why);

// A script's call: the binding and the value it passes (as an event passes its value).
struct ResolvedScriptCall {
    PersistentCall call;
    Value argument;
};

// The binding that calls `component`.`operation` on `target` with the argument written as `argument`, or
// nullopt with the reason in `why` (no such component or operation, an argument that does not fit).
std::optional<ResolvedScriptCall> resolveCall(const World& world, GameObject& target, const std::string& component,
                                            const std::string& operation, const std::string& argument, std::string& why);

}  // namespace mg
