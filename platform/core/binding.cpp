/*
 * Turns an authored binding into a call on a live object. resolve() does all the looking up and
 * checking: target, argument, component, operation and argument kind, in that order, stopping at
 * the first problem. The two problem functions return just its message, while callPersistent()
 * logs the message or makes the call through the world's guard. Nothing is cached between calls,
 * so each one sees the target's current components.
 */
#include "platform/core/binding.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

#include <fmt/format.h>

namespace mg {

void PersistentCall::describe(StructBuilder<PersistentCall>& s) {
    s.field("target", &PersistentCall::target)
        .field("component", &PersistentCall::component)
        .field("operation", &PersistentCall::operation)
        .field("argument", &PersistentCall::argument)
        .field("intValue", &PersistentCall::intValue)
        .field("floatValue", &PersistentCall::floatValue)
        .field("stringValue", &PersistentCall::stringValue)
        .field("boolValue", &PersistentCall::boolValue);
}

namespace {

// Result of resolve(). A non-empty `problem` means nothing may be called; otherwise either
// `setActive` is true or both `component` and `operation` are set.
struct ResolvedCall {
    Component* component = nullptr;
    const OperationInfo* operation = nullptr;
    bool setActive = false;  // the built-in switch of the target object
    Value argument;
    std::string problem;
};

// An empty Value is a valid result, meaning no argument; failure is nullopt, with the reason left
// in `problem`.
std::optional<Value> boundArgument(const PersistentCall& call, const Value* eventValue, std::string& problem) {
    switch (call.argument) {
        case CallArgument::None: return Value();
        case CallArgument::Int: return Value(call.intValue);
        case CallArgument::Float: return Value(call.floatValue);
        case CallArgument::String: return Value(call.stringValue);
        case CallArgument::Bool: return Value(call.boolValue);
        case CallArgument::EventValue:
            if (!eventValue) {
                problem = "argument EventValue on an event that carries no value";
                return std::nullopt;
            }
            return *eventValue;
    }
    // Reached when the stored number matches no enumerator, for example 9.
    problem = fmt::format("unknown argument kind {}", static_cast<int>(call.argument));
    return std::nullopt;
}

// Ints go to float operations, as for messages; every other kind must match.
bool fits(ValueKind wanted, ValueKind given) {
    if (wanted == given) return true;
    return wanted == ValueKind::Float && given == ValueKind::Int;
}

std::vector<std::string> operationNames(const GameObject& target) {
    std::vector<std::string> names;
    for (const auto& c : target.components())
        for (const auto& op : c->classInfo().operations) names.push_back(op.name);
    return names;
}

// `anyEventValue`: the event's value is not known (the scene loader's check), so an EventValue argument is taken
// to fit whatever the operation takes.
ResolvedCall resolve(const PersistentCall& call, const Value* eventValue, bool anyEventValue = false) {
    ResolvedCall r;
    GameObject* target = call.target.get();
    if (!target) {
        r.problem = "binding \"" + call.operation + "\" has no target" +
                    (call.target.assigned() ? " (it was destroyed)" : "");
        return r;
    }
    if (call.operation.empty()) {
        r.problem = "the binding names no operation";
        return r;
    }
    // With the value unknown, r.argument stays empty and must not be used for kind checks below.
    const bool unknownValue = anyEventValue && call.argument == CallArgument::EventValue;
    if (!unknownValue) {
        const auto argument = boundArgument(call, eventValue, r.problem);
        if (!argument) return r;
        r.argument = *argument;
    }
    // Naming "GameObject" skips the component search, so a component that has its own SetActive
    // operation is not picked.
    const bool objectItself = call.component == "GameObject";
    if (!objectItself) {
        const ClassInfo* wanted = nullptr;
        if (!call.component.empty()) {
            wanted = Registry::global().find(call.component);
            if (!wanted) {
                const std::string near = nearestName(call.component, Registry::global().classNames());
                r.problem = "binding names unknown class \"" + call.component + "\"" +
                            (near.empty() ? "" : " (did you mean \"" + near + "\"?)");
                return r;
            }
        }
        for (const auto& c : target->components()) {
            // A component waiting for destruction is still in the list but must not receive calls.
            if (c->isDestroyRequested()) continue;
            // isA also accepts classes derived from the named one. A match that lacks the
            // operation does not end the search; a later component may have it.
            if (wanted && !c->classInfo().isA(*wanted)) continue;
            if (const OperationInfo* op = c->classInfo().operation(call.operation)) {
                r.component = c.get();
                r.operation = op;
                break;
            }
        }
    }
    if (!r.component) {
        // Comes after the search, so when no component is named, a component's own SetActive
        // operation wins over the built-in switch.
        if (call.operation == "SetActive" && (objectItself || call.component.empty())) {
            // Only a real bool passes, not an int 1: callPersistent() reads the value with
            // std::get<bool>, which throws on any other kind.
            if (!unknownValue && kindOf(r.argument) != ValueKind::Bool) {
                r.problem = "SetActive of " + target->path() + " needs a bool argument";
                return r;
            }
            r.setActive = true;
            return r;
        }
        const std::string near = nearestName(call.operation, operationNames(*target));
        // The nearest name can equal the wanted one when the binding names a component and a
        // different component of the target has the operation. Suggesting the same spelling would
        // not help, so the hint says where it is.
        const std::string hint = near.empty()                ? std::string()
                                 : near == call.operation ? " (another component of the target has it)"
                                                          : " (did you mean \"" + near + "\"?)";
        r.problem = "no operation \"" + call.operation + "\" on " +
                    (call.component.empty() ? std::string("any component") : "a " + call.component) + " of " +
                    target->path() + hint;
        return r;
    }
    // An unknown value borrows the operation's own kind, which makes the fits() test below pass.
    const ValueKind given = unknownValue ? r.operation->argument : kindOf(r.argument);
    // An authored argument cannot name an object; an event (or a script's call) may pass one as its value.
    if (r.operation->argument == ValueKind::Object && (unknownValue || call.argument != CallArgument::EventValue)) {
        r.problem = "operation \"" + call.operation + "\" takes an object, which a binding cannot pass";
    } else if (!fits(r.operation->argument, given)) {
        r.problem = fmt::format("operation \"{}\" of {} takes {}, the binding passes {}", call.operation,
                                r.component->describe(), kindName(r.operation->argument), kindName(given));
    }
    // A kind mismatch is found after the component was chosen, so the pointer is cleared to keep a
    // failed result from looking callable.
    if (!r.problem.empty()) r.component = nullptr;
    return r;
}

}  // namespace

std::string bindingProblem(const PersistentCall& call, const Value* eventValue) {
    return resolve(call, eventValue).problem;
}

std::string authoredBindingProblem(const PersistentCall& call) { return resolve(call, nullptr, true).problem; }

void callPersistent(const PersistentCall& call, const Value* eventValue, World& world, const std::string& where) {
    // Resolved again on each call because the target may have been destroyed, or its components
    // changed, since an earlier check.
    ResolvedCall r = resolve(call, eventValue);
    if (!r.problem.empty()) {
        world.log().error(where + ": " + r.problem);
        return;
    }
    if (r.setActive) {
        GameObject* target = call.target.get();
        // resolve() has already confirmed a bool here, so std::get cannot throw.
        world.guarded((where + " SetActive").c_str(), [&] { target->setActive(std::get<bool>(r.argument)); });
        return;
    }
    // The operation's registered name goes to the guard as the label of the call.
    world.guarded(*r.component, r.operation->name.c_str(), [&] { r.operation->call(*r.component, r.argument); });
}

}  // namespace mg
