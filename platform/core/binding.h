#pragma once
// A call of a component's operation by name, authored in a scene: what a button press, a slider's change or any
// other scene-set event runs. The one binding of the engine: the scene loader checks every binding when a scene
// loads (and mg-validate reports a bad one with its file, line and column), and the same resolution runs when the
// binding is called.
//
//     "onClick": [ { "target": {"ref": "gm"}, "operation": "StartOK" },
//                  { "target": {"ref": "gm"}, "component": "AudioManager", "operation": "PlaySoundNamed",
//                    "argument": "String", "stringValue": "Click" } ]
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/value.h"

#include <string>

namespace mg {

class World;

// What a binding passes to its operation.
enum class CallArgument { None = 0, Int = 1, Float = 2, String = 3, Bool = 4, EventValue = 5 };
MG_ENUM_NAMES(CallArgument, {"None", CallArgument::None}, {"Int", CallArgument::Int}, {"Float", CallArgument::Float},
              {"String", CallArgument::String}, {"Bool", CallArgument::Bool}, {"EventValue", CallArgument::EventValue});

// One authored binding: operation `operation` of the component of `target` named `component` (or, with no
// component named, of the first component of `target` that has the operation). The operation "SetActive" with a
// bool argument and component "GameObject" (or no component having such an operation) switches the target
// object itself. Bindings call components whether or not their object is active.
struct PersistentCall {
    ObjectRef target;
    std::string component;
    std::string operation;
    CallArgument argument = CallArgument::None;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    bool boolValue = false;

    static const char* structName() { return "PersistentCall"; }
    static void describe(StructBuilder<PersistentCall>& s);
};

// Why `call` cannot be called on its target right now, or "" when it can. `eventValue` is the value the event
// would pass for CallArgument::EventValue (none for events without a value).
std::string bindingProblem(const PersistentCall& call, const Value* eventValue);
// The same as the scene loader checks it, not knowing which event will pass a value: an EventValue argument is
// taken to fit the operation it names.
std::string authoredBindingProblem(const PersistentCall& call);
// Calls one binding through World::guarded; a binding that cannot be called logs one line and calls nothing.
void callPersistent(const PersistentCall& call, const Value* eventValue, World& world, const std::string& where);

}  // namespace mg
