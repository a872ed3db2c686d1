#pragma once
// The reflection registry: every component class registers its name, its fields (for scene authoring, copies,
// the world hash and the inspector) and its operations (for buttons, messages and delayed calls), once, next to
// the class:
//
//     void LevelManager::reflect(ClassBuilder<LevelManager>& c) {
//         c.field("LDTime", &LevelManager::LDTime)
//          .op("TaskCompleted", &LevelManager::TaskCompleted);
//     }
//
// and one line in the list of registered classes: registry.add<LevelManager>("LevelManager").
//
// The registry is filled once, up front, and then frozen: the first World (or an explicit freeze() by a program's
// main) freezes it, and any later registration is refused with an error naming the class. Whatever is derived
// from the registered classes is worked out at that moment (the freeze steps) and never changes afterwards.
#include "platform/core/field_type.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace mg {

class Component;
class GameObject;

// One field of a class or value struct: its name, its type's description, and where its value lives in an owner.
// The scene reader and writer (platform/scene/field_json.h) read and write it through `type` and `address`.
struct FieldInfo {
    std::string name;
    std::string typeName;
    const FieldType* type = nullptr;
    std::function<void(void* owner, const RefRemap&)> remap;
    bool isReference = false;       // holds object or component references (the missing-reference sweep empties them)
    bool namesSprite = false;       // its strings name sprites of the asset catalogue (checked by mg-validate)
    // The messages the class sends to the object this field names (declared with `sends`): the scene loader and
    // mg-validate check that the object the scene sets here receives each of them.
    std::vector<std::string> messages;
    std::function<GameObject*(void* owner)> messageTarget;
    // What the type's values are, for level authors: an enum's names and numbers, a value struct's fields ("" for
    // other types).
    std::function<std::string()> typeDetail;
    std::function<void(void* owner)> clear;  // resets the field to its type's empty value
    void* (*ownerOf)(Component*) = nullptr;  // from a component to the class that declares the field
    // Where the field's value lives in its owner (`type` says what it points to).
    std::function<void*(void* owner)> address;
};

struct OperationInfo {
    std::string name;
    ValueKind argument = ValueKind::None;
    bool isRoutine = false;
    std::function<void(Component&, const Value&)> call;  // starts the routine when the operation is one
};

struct StructInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* field(std::string_view n) const;
};

class ClassInfo {
public:
    std::string name;
    const ClassInfo* base = nullptr;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;                  // null for abstract classes
    std::function<std::unique_ptr<Component>(const Component&)> copy;    // copy of fields, fresh identity
    std::vector<FieldInfo> fields;        // own and inherited
    std::vector<OperationInfo> operations;  // own and inherited
    // The operations the class calls on itself later (invoke, invokeRepeating), declared with `callsLater`; each
    // must be one of its operations when it registers, and a delayed call of any other is refused.
    std::vector<std::string> laterCalls;  // own and inherited
    std::uint32_t hooks = 0;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
    bool isA(const ClassInfo& other) const;
    bool callsLater(std::string_view operation) const;
};

// Throws std::logic_error naming the class when a declared delayed call is none of its operations.
void checkLaterCalls(const ClassInfo& info);

std::size_t editDistance(std::string_view a, std::string_view b);
// The closest of `candidates` to `name`, or "" when nothing is close.
std::string nearestName(std::string_view name, const std::vector<std::string>& candidates);

template <class T>
class ClassBuilder;
template <class S>
class StructBuilder;

class Registry {
public:
    static Registry& global();

    template <class T>
    ClassBuilder<T> add(std::string name);

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    std::vector<const ClassInfo*> classes() const;  // in registration order
    std::vector<std::string> classNames() const;

    template <class S>
    const StructInfo& addStruct(std::string name, void (*describe)(StructBuilder<S>&));
    template <class S>
    const StructInfo* structOf() const {
        auto it = structs_.find(typeid(S));
        return it == structs_.end() ? nullptr : it->second.get();
    }

    // Adds or replaces a class (a class registered again before the freeze is updated in place).
    ClassInfo& insert(std::unique_ptr<ClassInfo> info);

    // Runs `registerClasses` the first time `module` is named and never again, so that a module's registration
    // entry point may be called any number of times (by every test, tool and session). After the freeze a module
    // not yet registered is refused: its first class throws.
    void registerModule(std::string_view module, const std::function<void(Registry&)>& registerClasses);

    // Something worked out from the registered classes once they are all known (a table by class, say): runs at
    // the freeze, in the order added. Added while registering, so it is refused after the freeze too.
    void addFreezeStep(std::string name, std::function<void(const Registry&)> step);

    // Ends registration: runs the freeze steps, and from then on every add, insert, addStruct and new module
    // throws std::logic_error. Freezing again does nothing. The first World calls it.
    void freeze();
    bool frozen() const { return frozen_; }

    // The error a registration after the freeze gets, naming what was being registered.
    void refuseIfFrozen(std::string_view what) const;

private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    // Looked up by string_view without making a string (the scene builder asks once per component).
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, ClassInfo*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
    std::unordered_map<std::type_index, std::unique_ptr<StructInfo>> structs_;
    std::set<std::string, std::less<>> modules_;
    std::vector<std::pair<std::string, std::function<void(const Registry&)>>> freezeSteps_;
    bool frozen_ = false;
};

// Registers a class under its own C++ name (the name a scene gives as "type"), written once.
#define MG_REGISTER(registry, Class) (registry).add<Class>(#Class)

// The hooks a class overrides, found at compile time so that a component without a per-frame step costs
// nothing per frame.
enum Hook : std::uint32_t {
    HookUpdate = 1u << 0,
    HookLateUpdate = 1u << 1,
    HookFixedUpdate = 1u << 2,
};

template <class T>
constexpr std::uint32_t overriddenHooks();

namespace detail {

template <class M>
struct MemberTraits;
template <class T, class M>
struct MemberTraits<M T::*> {
    using Owner = T;
    using Type = M;
};

template <class A>
constexpr ValueKind argumentKind() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ValueKind::Bool;
    else if constexpr (std::is_same_v<D, int> || std::is_enum_v<D>) return ValueKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ValueKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ValueKind::String;
    else if constexpr (std::is_same_v<D, ObjectRef> || std::is_same_v<D, GameObject*> || std::is_same_v<D, GameObject>)
        return ValueKind::Object;
    else static_assert(sizeof(D) == 0, "operation argument must be bool, int, enum, float, string or object");
}

// Converts a bound constant or message argument to the operation's parameter; int converts to float.
template <class A>
auto argumentAs(const Value& v);

void startRoutineOn(Component& c, Routine r);

template <class T, class F>
void fieldCodecs(FieldInfo& f);

}  // namespace detail

// A value struct: a class with `describe` (its fields) and `structName`, written in a scene as an object of its
// fields.
template <class S>
struct FieldTraits<S, std::enable_if_t<std::is_class_v<S> && requires { &S::describe; }>> {
    static constexpr FieldKind kind = FieldKind::Struct;
    static const StructInfo& info() {
        const StructInfo* s = Registry::global().structOf<S>();
        if (!s) s = &Registry::global().addStruct<S>(S::structName(), &S::describe);
        return *s;
    }
    static const char* typeName() { return info().name.c_str(); }
    static void remap(void* v, const RefRemap& m) {
        for (const auto& f : info().fields) f.remap(v, m);
    }
};

template <class T>
struct IsRefField : std::false_type {};
template <class T>
struct IsRefField<Ref<T>> : std::true_type {};
template <class T>
struct IsRefField<std::vector<T>> : IsRefField<T> {};

// Whether values of M hold references (directly, in lists, or in the fields of a value struct), so that copies
// of a template point them into the copy.
template <class M>
bool holdsReferences() {
    if constexpr (IsRefField<M>::value) {
        return true;
    } else if constexpr (requires { &M::describe; }) {
        for (const auto& f : FieldTraits<M>::info().fields)
            if (f.isReference) return true;
        return false;
    } else if constexpr (requires { typename M::value_type; } && !std::is_same_v<M, std::string>) {
        return holdsReferences<typename M::value_type>();
    } else {
        return IsRefField<M>::value;
    }
}

// An enum's names with their numbers ("Enter = 0, Stay = 1"), a value struct's fields ("{name (string), wait
// (float)}"), the same for the elements of a list; "" for other types.
template <class M>
std::string typeDetailOf() {
    if constexpr (std::is_enum_v<M>) {
        std::vector<std::pair<int, std::string>> names;
        for (const auto& [name, value] : EnumNames<M>::table()) names.emplace_back(value, name);
        std::sort(names.begin(), names.end());
        std::string out;
        for (const auto& [value, name] : names) out += (out.empty() ? "" : ", ") + name + " = " + std::to_string(value);
        return out.empty() ? std::string("numbers") : out;
    } else if constexpr (std::is_class_v<M> && requires { &M::describe; }) {
        std::string out;
        for (const auto& f : FieldTraits<M>::info().fields) {
            out += (out.empty() ? "" : ", ") + f.name + " (" + f.typeName + ")";
            if (f.typeDetail)
                if (const std::string inner = f.typeDetail(); !inner.empty()) out += " " + (inner[0] == '{' ? inner : "[" + inner + "]");
        }
        return "{" + out + "}";
    } else if constexpr (requires { typename M::value_type; } && !std::is_same_v<M, std::string>) {
        return typeDetailOf<typename M::value_type>();
    } else {
        return {};
    }
}

namespace detail {
template <class Owner, class M>
FieldInfo makeField(std::string name, M Owner::*member) {
    static_assert(HasFieldTraits<M>, "no field description for this type");
    FieldInfo f;
    f.name = std::move(name);
    f.type = &fieldTypeOf<M>();
    f.typeName = f.type->name;
    f.remap = [member](void* o, const RefRemap& m) { FieldTraits<M>::remap(&(static_cast<Owner*>(o)->*member), m); };
    f.isReference = holdsReferences<M>();
    f.clear = [member](void* o) { static_cast<Owner*>(o)->*member = M{}; };
    f.address = [member](void* o) -> void* { return &(static_cast<Owner*>(o)->*member); };
    f.typeDetail = [] { return typeDetailOf<M>(); };
    return f;
}
}  // namespace detail

template <class S>
class StructBuilder {
public:
    explicit StructBuilder(StructInfo& info) : info_(info) {}
    template <class M>
    StructBuilder& field(std::string name, M S::*member) {
        info_.fields.push_back(detail::makeField<S, M>(std::move(name), member));
        return *this;
    }

private:
    StructInfo& info_;
};

template <class S>
const StructInfo& Registry::addStruct(std::string name, void (*describe)(StructBuilder<S>&)) {
    refuseIfFrozen("value struct " + name);
    auto info = std::make_unique<StructInfo>();
    info->name = std::move(name);
    StructInfo& ref = *info;
    structs_[typeid(S)] = std::move(info);
    StructBuilder<S> b(ref);
    describe(b);
    return ref;
}

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // Takes over the fields and operations of a registered base class.
    template <class B>
    ClassBuilder& inherits() {
        static_assert(std::is_base_of_v<B, T>);
        const ClassInfo* b = Registry::global().find(typeid(B));
        if (!b) throw std::logic_error("base class must be registered before " + info_.name);
        info_.base = b;
        info_.fields.insert(info_.fields.begin(), b->fields.begin(), b->fields.end());
        info_.operations.insert(info_.operations.begin(), b->operations.begin(), b->operations.end());
        info_.laterCalls.insert(info_.laterCalls.begin(), b->laterCalls.begin(), b->laterCalls.end());
        return *this;
    }

    template <class M, class Owner>
    ClassBuilder& field(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f = detail::makeField<Owner, M>(std::move(name), member);
        f.ownerOf = [](Component* c) -> void* { return static_cast<Owner*>(static_cast<T*>(c)); };
        replaceOrAdd(info_.fields, std::move(f));
        return *this;
    }

    // A field whose string (or list of strings) names sprites, checked against the asset catalogue.
    template <class M, class Owner>
    ClassBuilder& spriteField(std::string name, M Owner::*member) {
        const std::string key = name;
        field(std::move(name), member);
        for (FieldInfo& f : info_.fields)
            if (f.name == key) f.namesSprite = true;
        return *this;
    }

    // An object reference field the class sends `messages` to (GameObject::sendMessage): the object a scene sets
    // there must have a component receiving each of them, or the scene does not load.
    template <class Owner>
    ClassBuilder& sends(std::string name, Ref<GameObject> Owner::*member, std::initializer_list<const char*> messages) {
        static_assert(std::is_base_of_v<Owner, T>);
        const std::string key = name;
        field(std::move(name), member);
        for (FieldInfo& f : info_.fields)
            if (f.name == key) {
                f.messages.assign(messages.begin(), messages.end());
                f.messageTarget = [member](void* owner) { return (static_cast<Owner*>(owner)->*member).get(); };
            }
        return *this;
    }

    // The operations the class calls on itself later (invoke, invokeRepeating); checked when the class registers.
    ClassBuilder& callsLater(std::initializer_list<const char*> operations) {
        for (const char* o : operations)
            if (std::find(info_.laterCalls.begin(), info_.laterCalls.end(), o) == info_.laterCalls.end()) info_.laterCalls.emplace_back(o);
        return *this;
    }

    template <class R, class Owner, class... A>
    ClassBuilder& op(std::string name, R (Owner::*method)(A...)) {
        static_assert(std::is_base_of_v<Owner, T>);
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        OperationInfo o;
        o.name = std::move(name);
        if constexpr (sizeof...(A) == 1) o.argument = detail::argumentKind<A...>();
        o.isRoutine = std::is_same_v<R, Routine>;
        o.call = [method](Component& c, const Value& v) {
            Owner& self = static_cast<Owner&>(static_cast<T&>(c));
            if constexpr (std::is_same_v<R, Routine>) {
                if constexpr (sizeof...(A) == 0) detail::startRoutineOn(c, (self.*method)());
                else detail::startRoutineOn(c, (self.*method)(detail::argumentAs<A...>(v)));
            } else {
                if constexpr (sizeof...(A) == 0) (void)(self.*method)();
                else (void)(self.*method)(detail::argumentAs<A...>(v));
            }
        };
        replaceOrAdd(info_.operations, std::move(o));
        return *this;
    }

private:
    template <class I>
    static void replaceOrAdd(std::vector<I>& list, I item) {
        for (auto& existing : list)
            if (existing.name == item.name) {
                existing = std::move(item);
                return;
            }
        list.push_back(std::move(item));
    }
    ClassInfo& info_;
};

template <class T>
constexpr bool HasReflect = requires(ClassBuilder<T>& b) { T::reflect(b); };

template <class T>
ClassBuilder<T> Registry::add(std::string name) {
    refuseIfFrozen("class " + name);
    auto info = std::make_unique<ClassInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    if constexpr (!std::is_abstract_v<T>) {
        info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (std::is_copy_constructible_v<T>)
            info->copy = [](const Component& c) {
                return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
            };
    }
    info->hooks = overriddenHooks<T>();
    ClassInfo& ref = insert(std::move(info));
    ClassBuilder<T> builder(ref);
    if constexpr (HasReflect<T>) T::reflect(builder);
    checkLaterCalls(ref);
    return builder;
}

}  // namespace mg
