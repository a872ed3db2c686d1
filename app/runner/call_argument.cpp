/*
 * Turns a call written as words into a binding with a typed value, or into a reason for refusing
 * it. resolveCall searches the target's components for the operation, and the parameter kind found
 * there tells callArgument how to read the word. The finished call then goes through
 * bindingProblem before it is returned. Nothing is called here; the caller passes the result on.
 */
#include "app/runner/call_argument.h"

#include "app/runner/script_player.h"

#include <charconv>
#include <cmath>

namespace mg {

std::optional<Value> callArgument(const World& world, const std::string& text, ValueKind kind, std::string& why) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    switch (kind) {
        case ValueKind::None:
            if (text.empty()) return Value{};
            why = "the operation takes no argument";
            return std::nullopt;
        case ValueKind::Bool:
            if (text == "true" || text == "false") return Value{text == "true"};
            why = "the operation takes true or false";
            return std::nullopt;
        case ValueKind::Int: {
            int v = 0;
            auto [p, ec] = std::from_chars(first, last, v);
            // The number must fill the whole word: "12" passes, while "12abc" stops early and is
            // refused, as is a value outside int.
            if (ec == std::errc() && p == last && !text.empty()) return Value{v};
            why = "the operation takes an integer";
            return std::nullopt;
        }
        case ValueKind::Float: {
            float v = 0;
            auto [p, ec] = std::from_chars(first, last, v);
            // from_chars also accepts words such as "inf" and "nan", which the finite test keeps
            // out.
            if (ec == std::errc() && p == last && !text.empty() && std::isfinite(v)) return Value{v};
            why = "the operation takes a number";
            return std::nullopt;
        }
        case ValueKind::String: return Value{text};
        case ValueKind::Object:
            if (GameObject* o = findByPath(world, text)) return Value{ObjectRef(o)};
            why = "the operation takes an object, and there is no object " + text;
            return std::nullopt;
    }
    why = "unknown argument kind";
    return std::nullopt;
}

std::optional<ResolvedScriptCall> resolveCall(const World& world, GameObject& target, const std::string& component,
                                               const std::string& operation, const std::string& argument,
                                               std::string& why) {
    ResolvedScriptCall resolved;
    resolved.call.target = ObjectRef(&target);
    resolved.call.component = component;
    resolved.call.operation = operation;
    resolved.call.argument = CallArgument::EventValue;
    // The operation's parameter decides how the argument's word is read.
    const ClassInfo* wanted = component.empty() ? nullptr : Registry::global().find(component);
    // The first component that has the operation decides the argument's kind. isA lets a base
    // class name match a derived component, and an empty component name leaves every component
    // eligible.
    for (const auto& c : target.components()) {
        if (wanted && !c->classInfo().isA(*wanted)) continue;
        if (const OperationInfo* op = c->classInfo().operation(operation)) {
            auto value = callArgument(world, argument, op->argument, why);
            if (!value) return std::nullopt;
            resolved.argument = std::move(*value);
            break;
        }
    }
    // The object's own switch takes true or false.
    if (operation == "SetActive" && !std::holds_alternative<bool>(resolved.argument) && (argument == "true" || argument == "false"))
        resolved.argument = Value{argument == "true"};
    // If the loop found no operation, it has reported nothing and the value may still be empty.
    // This check therefore judges the complete binding together with the value it will pass.
    if (std::string problem = bindingProblem(resolved.call, &resolved.argument); !problem.empty()) {
        why = std::move(problem);
        return std::nullopt;
    }
    return resolved;
}

}  // namespace mg
