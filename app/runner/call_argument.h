#pragma once
// The argument of an operation that a script calls, written as a word: none, true/false, an integer, a number,
// a text, or the path of an object, read as the kind the operation takes.
#include "platform/core/value.h"
#include "platform/core/world.h"

#include <optional>
#include <string>

namespace mg {

// The value for an operation taking `kind`, or nullopt with the reason in `why`.
std::optional<Value> callArgument(const World& world, const std::string& text, ValueKind kind, std::string& why);

}  // namespace mg
