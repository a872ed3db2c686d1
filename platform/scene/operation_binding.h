#pragma once
// A call of a component's operation by name, authored in a scene: what a button press or another scene-set
// event runs. A component that offers such an event declares a field of this type (or a list of them):
//
//     "onClick": [ { "target": {"ref": "gm"}, "operation": "StartOK" },
//                  { "target": {"ref": "gm"}, "component": "AudioManager", "operation": "PlaySound", "argument": 2 } ]
//
// The scene loader checks every binding when the scene loads: the target exists, has a component (of the
// named class, when one is named) with that operation, and the argument fits the operation's parameter.
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/value.h"

#include <string>

namespace mg {

// Scene codec of an operation argument: null (none), true/false, an integer, a number, a string, or an object
// reference {"ref": "id"}.
template <>
struct FieldCodec<Value> {
    static const char* typeName() { return "value"; }
    static void read(const Json& j, Value& v, FieldContext& ctx);
    static Json write(const Value& v, FieldContext& ctx);
    static void remap(Value& v, const RefRemap& m);
};

struct OperationBinding {
    ObjectRef target;
    std::string component;  // optional class name; "" calls the first component of the target with the operation
    std::string operation;
    Value argument;

    static const char* structName() { return "OperationBinding"; }
    static void describe(StructBuilder<OperationBinding>& s);
};

// The component the binding calls and its operation, or null with the reason in `problem`.
struct BoundOperation {
    Component* component = nullptr;
    const OperationInfo* operation = nullptr;
    std::string problem;
};
BoundOperation resolveBinding(const OperationBinding& binding);

// Calls the bound operation (guarded like every engine callback). A binding that does not resolve is logged
// and returns false.
bool invokeBinding(const OperationBinding& binding);
void invokeBindings(const std::vector<OperationBinding>& bindings);

}  // namespace mg
