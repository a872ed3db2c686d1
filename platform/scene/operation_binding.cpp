/*
 * Carries a scene-authored call from its JSON argument to the running operation. The codec turns
 * the argument into a Value and back, resolveBinding matches target, class, operation name and
 * argument kind, and invokeBinding makes the call or logs why it cannot. Nothing resolved is kept
 * between calls: each invocation looks the target and operation up again, so it works with the
 * components the object has at that moment.
 */
#include "platform/scene/operation_binding.h"

#include "platform/core/world.h"

#include <limits>

namespace mg {

// The JSON type alone picks the alternative, with no conversion between them: 2 becomes an int,
// 2.0 a float and "2" a string. An array has no alternative and ends in the default error.
void FieldCodec<Value>::read(const Json& j, Value& v, FieldContext& ctx) {
    switch (j.type()) {
        case Json::value_t::null: v = std::monostate{}; return;
        case Json::value_t::boolean: v = j.get<bool>(); return;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            // The range is tested in the number's own 64-bit type, before get<int> narrows it.
            // Thus 3000000000 is refused instead of turning into another integer.
            if (j.is_number_unsigned() ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                       : (j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                          j.get<std::int64_t>() > std::numeric_limits<int>::max()))
                throw FieldError("integer " + j.dump() + " is out of range");
            v = j.get<int>();
            return;
        }
        case Json::value_t::number_float: v = j.get<float>(); return;
        case Json::value_t::string: v = j.get<std::string>(); return;
        case Json::value_t::object: {
            ObjectRef o;
            FieldCodec<ObjectRef>::read(j, o, ctx);
            // Assigned only after the reference codec returns, so an error thrown there leaves v
            // as it was.
            v = o;
            return;
        }
        default:
            throw FieldError(std::string("expected null, true or false, a number, a string or {\"ref\": \"id\"}, got ") +
                             jsonTypeName(j));
    }
}

Json FieldCodec<Value>::write(const Value& v, FieldContext& ctx) {
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    if (const auto* i = std::get_if<int>(&v)) return *i;
    if (const auto* f = std::get_if<float>(&v)) return *f;
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* o = std::get_if<ObjectRef>(&v)) return FieldCodec<ObjectRef>::write(*o, ctx);
    // Only the empty value gets this far; it is written as null, which read turns back into
    // std::monostate.
    return Json();
}

void FieldCodec<Value>::remap(Value& v, const RefRemap& m) {
    if (auto* o = std::get_if<ObjectRef>(&v)) FieldCodec<ObjectRef>::remap(*o, m);
}

void OperationBinding::describe(StructBuilder<OperationBinding>& s) {
    s.field("target", &OperationBinding::target)
        .field("component", &OperationBinding::component)
        .field("operation", &OperationBinding::operation)
        .field("argument", &OperationBinding::argument);
}

namespace {

// Widening goes one way: 2 fits a Float parameter, 2.5 does not fit an Int one. The value is not
// converted, so an operation taking a Float can be handed an int.
bool argumentFits(ValueKind parameter, ValueKind given) {
    if (parameter == given) return true;
    return parameter == ValueKind::Float && given == ValueKind::Int;  // an integer is a fine number
}

}  // namespace

// On return, component and operation are either both set or both null, and problem is filled in
// the second case.
BoundOperation resolveBinding(const OperationBinding& binding) {
    BoundOperation out;
    GameObject* target = binding.target.get();
    if (!target) {
        out.problem = binding.target.assigned() ? "the target object is gone" : "the binding has no target";
        return out;
    }
    if (binding.operation.empty()) {
        out.problem = "the binding names no operation";
        return out;
    }
    const ClassInfo* wanted = nullptr;
    if (!binding.component.empty()) {
        wanted = Registry::global().find(binding.component);
        if (!wanted) {
            const std::string near = nearestName(binding.component, Registry::global().classNames());
            out.problem = "unknown component class \"" + binding.component + "\"" +
                          (near.empty() ? "" : " (did you mean \"" + near + "\"?)");
            return out;
        }
    }
    // Operation names of the components passed over, used only to suggest a near name.
    std::vector<std::string> offered;
    for (const auto& c : target->components()) {
        if (c->isDestroyRequested()) continue;
        // A component of a derived class also matches the named class.
        if (wanted && !c->classInfo().isA(*wanted)) continue;
        // The first component with the operation settles the search, even if its parameter then
        // rejects the argument; later components are not tried.
        if (const OperationInfo* op = c->classInfo().operation(binding.operation)) {
            out.component = c.get();
            out.operation = op;
            break;
        }
        for (const auto& op : c->classInfo().operations) offered.push_back(op.name);
    }
    if (!out.component) {
        // An empty list can also mean that the component is there but offers no operations, hence
        // the extra lookup before saying it is missing.
        if (wanted && offered.empty() && !target->getComponent(*wanted))
            out.problem = "\"" + target->name() + "\" has no " + wanted->name + " component";
        else {
            const std::string near = nearestName(binding.operation, offered);
            out.problem = "no component of \"" + target->name() + "\" has an operation \"" + binding.operation + "\"" +
                          (near.empty() ? "" : " (did you mean \"" + near + "\"?)");
        }
        return out;
    }
    const ValueKind given = kindOf(binding.argument);
    if (!argumentFits(out.operation->argument, given)) {
        out.problem = out.component->className() + "." + out.operation->name +
                      (out.operation->argument == ValueKind::None ? std::string(" takes no argument")
                                                                  : std::string(" takes ") + kindName(out.operation->argument)) +
                      ", the binding gives " + (given == ValueKind::None ? std::string("none") : kindName(given));
        // Cleared after the message has used them, because invokeBinding tests only the component.
        out.component = nullptr;
        out.operation = nullptr;
    }
    return out;
}

// True means that the operation was found and handed to guarded, not that it succeeded.
bool invokeBinding(const OperationBinding& binding) {
    const BoundOperation bound = resolveBinding(binding);
    if (!bound.component) {
        Log::error("binding " + binding.operation + ": " + bound.problem);
        return false;
    }
    Component& c = *bound.component;
    const OperationInfo& op = *bound.operation;
    c.world().guarded(c, op.name.c_str(), [&] { op.call(c, binding.argument); });
    return true;
}

// Runs in list order; a binding that fails to resolve does not stop the ones after it.
void invokeBindings(const std::vector<OperationBinding>& bindings) {
    for (const auto& b : bindings) invokeBinding(b);
}

}  // namespace mg
