#pragma once
// The argument of an operation called by name: a button binding's constant, a message argument, a delayed call
// (no argument).
#include "platform/core/ref.h"

#include <string>
#include <variant>

namespace mg {

using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;

enum class ValueKind { None, Bool, Int, Float, String, Object };

inline ValueKind kindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }
const char* kindName(ValueKind k);
std::string describe(const Value& v);

}  // namespace mg
