#pragma once
// What the registry knows of a field's type, in no file format: its kind, its name for level authors, and how to
// reach its parts (an enum's number, a list's elements, a value struct's fields, a reference's target). The scene
// reader and writer (platform/scene/field_json.h), copies of templates and the world hash all work from this.
// One trait per field type; the registry picks it from the member pointer's type, so a class names each field
// once.
#include "platform/core/ref.h"
#include "platform/math/types.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace mg {

class ClassInfo;
struct StructInfo;

// A value that does not fit its field. `path` is relative to the field ("[2].ObjectiveName").
class FieldError : public std::runtime_error {
public:
    FieldError(std::string message, std::string path = {})
        : std::runtime_error(message), message_(std::move(message)), path_(std::move(path)) {}
    const std::string& message() const { return message_; }
    const std::string& path() const { return path_; }
    FieldError within(const std::string& outer) const { return FieldError(message_, outer + path_); }

private:
    std::string message_;
    std::string path_;
};

// Resolves the stable ids of a scene file to live objects, and back.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual GameObject* objectById(std::string_view id) = 0;
    // `id` names a component, or an object whose first component of class `wanted` is meant.
    virtual Component* componentById(std::string_view id, const ClassInfo& wanted) = 0;
    virtual std::string idOf(const GameObject* object) = 0;
    virtual std::string idOf(const Component* component) = 0;
};

// The context of values that hold no references (colours, numbers, poses): nothing resolves and nothing has an id.
class NoReferences : public FieldContext {
public:
    GameObject* objectById(std::string_view) override { return nullptr; }
    Component* componentById(std::string_view, const ClassInfo&) override { return nullptr; }
    std::string idOf(const GameObject*) override { return {}; }
    std::string idOf(const Component*) override { return {}; }
};

// Rewrites references when a template is copied: references into the template point into the copy.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual HandleId map(HandleId id) const = 0;
};

const ClassInfo* classInfoFor(const std::type_info& type);

// Enum names, optional: an enum field accepts its number always, and its names when the enum has them. The names
// stand next to the enum, written once with MG_ENUM_NAMES in the enum's namespace, right after it:
//
//     enum class Gait { Walk = 0, Run = 1 };
//     MG_ENUM_NAMES(Gait, {"Walk", Gait::Walk}, {"Run", Gait::Run});
using EnumNameTable = std::map<std::string, int>;

namespace detail {
template <class E>
EnumNameTable enumTable(std::initializer_list<std::pair<const char*, E>> names) {
    EnumNameTable table;
    for (const auto& [name, value] : names) table.emplace(name, static_cast<int>(value));
    return table;
}
}  // namespace detail

template <class E>
struct EnumNames {
    static EnumNameTable& table() {
        static EnumNameTable t = declared();
        return t;
    }

private:
    static EnumNameTable declared() {
        if constexpr (requires { enumNamesOf(E{}); })
            return enumNamesOf(E{});  // found next to the enum, by argument-dependent lookup
        else
            return {};
    }
};

#define MG_ENUM_NAMES(Enum, ...) \
    inline ::mg::EnumNameTable enumNamesOf(Enum) { return ::mg::detail::enumTable<Enum>({__VA_ARGS__}); }

// The kinds of field the scene format, copies and the hash know. `Custom` types bring their own scene reader and
// writer (an asset reference, a curve), linked in from the type's own source file.
enum class FieldKind : std::uint8_t {
    Bool, Int, Float, String, Vec2, Vec3, Color, Rotation, Enum, Object, Component, List, Struct, Custom
};

// A custom type's scene reader and writer; defined by the scene module (platform/scene/field_json.h).
struct SceneFieldCodec;

// The type-erased description of one field type. Every accessor takes the address of a value of the type.
struct FieldType {
    FieldKind kind = FieldKind::Bool;
    std::string name;  // as level authors read it: "float", "list of object", "PersistentCall"
    const std::type_info* type = nullptr;
    // Enum
    const EnumNameTable& (*enumNames)() = nullptr;
    int (*getInt)(const void* value) = nullptr;
    void (*setInt)(void* value, int number) = nullptr;
    // Component: the field's class, and a setter that is false when the component is not of it.
    const std::type_info* componentClass = nullptr;
    Component* (*getComponent)(const void* value) = nullptr;
    bool (*setComponent)(void* value, Component* component) = nullptr;
    // List (a std::vector, or a type that holds one): its elements. A new list is read into separate items
    // (newItems, itemAt) that replace the field's only once every element has been read.
    const FieldType* element = nullptr;
    std::size_t (*size)(const void* value) = nullptr;
    void* (*at)(void* value, std::size_t index) = nullptr;
    void* (*newItems)(std::size_t count) = nullptr;
    void* (*itemAt)(void* items, std::size_t index) = nullptr;
    void (*adoptItems)(void* value, void* items) = nullptr;  // moves the items into the field and frees them
    void (*deleteItems)(void* items) = nullptr;
    // Struct
    const StructInfo& (*structInfo)() = nullptr;
    // Custom
    const SceneFieldCodec& (*sceneCodec)() = nullptr;
    // References into a copied template are pointed into the copy.
    void (*remap)(void* value, const RefRemap& m) = nullptr;

    const void* elementAt(const void* value, std::size_t index) const { return at(const_cast<void*>(value), index); }
};

// The trait of each field type: `kind`, `typeName()`, `remap`, and the parts its kind needs (see FieldType).
template <class T, class = void>
struct FieldTraits;

template <class T>
concept HasFieldTraits = requires { FieldTraits<T>::typeName(); };

// The description of T, made once.
template <class T>
const FieldType& fieldTypeOf();

namespace detail {
template <FieldKind K, class T>
struct PlainTraits {
    static constexpr FieldKind kind = K;
    static void remap(void*, const RefRemap&) {}
};
}  // namespace detail

template <>
struct FieldTraits<bool> : detail::PlainTraits<FieldKind::Bool, bool> {
    static const char* typeName() { return "bool"; }
};
template <>
struct FieldTraits<int> : detail::PlainTraits<FieldKind::Int, int> {
    static const char* typeName() { return "int"; }
};
template <>
struct FieldTraits<float> : detail::PlainTraits<FieldKind::Float, float> {
    static const char* typeName() { return "float"; }
};
template <>
struct FieldTraits<std::string> : detail::PlainTraits<FieldKind::String, std::string> {
    static const char* typeName() { return "string"; }
};
template <>
struct FieldTraits<Vec2> : detail::PlainTraits<FieldKind::Vec2, Vec2> {
    static const char* typeName() { return "vec2"; }
};
template <>
struct FieldTraits<Vec3> : detail::PlainTraits<FieldKind::Vec3, Vec3> {
    static const char* typeName() { return "vec3"; }
};
template <>
struct FieldTraits<Color> : detail::PlainTraits<FieldKind::Color, Color> {
    static const char* typeName() { return "color"; }
};
// Rotations are written as Euler angles in degrees [x, y, z], or as a quaternion [x, y, z, w].
template <>
struct FieldTraits<Quat> : detail::PlainTraits<FieldKind::Rotation, Quat> {
    static const char* typeName() { return "rotation"; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : detail::PlainTraits<FieldKind::Enum, E> {
    static const char* typeName() { return "enum"; }
};

// {"ref": "id"} or null in a scene.
template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr FieldKind kind = FieldKind::Object;
    static const char* typeName() { return "object"; }
    static void remap(void* v, const RefRemap& m) {
        auto& ref = *static_cast<Ref<GameObject>*>(v);
        ref = Ref<GameObject>::fromId(m.map(ref.id()));
    }
};

template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr FieldKind kind = FieldKind::Component;
    using Target = C;
    static const char* typeName() { return "component"; }
    static void remap(void* v, const RefRemap& m) {
        auto& ref = *static_cast<Ref<C>*>(v);
        ref = Ref<C>::fromId(m.map(ref.id()));
    }
};

// A list; `items` reaches the vector inside types that hold one (an event's bindings).
template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::List;
    using Element = T;
    static std::vector<T>& items(std::vector<T>& v) { return v; }
    static const char* typeName() {
        static const std::string n = std::string("list of ") + fieldTypeOf<T>().name;
        return n.c_str();
    }
    static void remap(void* v, const RefRemap& m);
};

// std::vector<bool> is not a container of bools; keep it out.
template <>
struct FieldTraits<std::vector<bool>>;

template <class T>
const FieldType& fieldTypeOf() {
    static_assert(HasFieldTraits<T>, "no field description for this type");
    static const FieldType type = [] {
        using Traits = FieldTraits<T>;
        FieldType t;
        t.kind = Traits::kind;
        t.name = Traits::typeName();
        t.type = &typeid(T);
        t.remap = &Traits::remap;
        if constexpr (Traits::kind == FieldKind::Enum) {
            t.enumNames = []() -> const EnumNameTable& { return EnumNames<T>::table(); };
            t.getInt = [](const void* v) { return static_cast<int>(*static_cast<const T*>(v)); };
            t.setInt = [](void* v, int n) { *static_cast<T*>(v) = static_cast<T>(n); };
        } else if constexpr (Traits::kind == FieldKind::Component) {
            using C = typename Traits::Target;
            t.componentClass = &typeid(C);
            t.getComponent = [](const void* v) -> Component* {
                const auto& ref = *static_cast<const T*>(v);
                return ref ? static_cast<Component*>(ref.get()) : nullptr;
            };
            t.setComponent = [](void* v, Component* c) {
                auto& ref = *static_cast<T*>(v);
                if (!c) {
                    ref.reset();
                    return true;
                }
                ref.reset(dynamic_cast<C*>(c));
                return static_cast<bool>(ref);
            };
        } else if constexpr (Traits::kind == FieldKind::List) {
            using E = typename Traits::Element;
            t.element = &fieldTypeOf<E>();
            using Items = std::vector<E>;
            t.size = [](const void* v) { return Traits::items(*static_cast<T*>(const_cast<void*>(v))).size(); };
            t.at = [](void* v, std::size_t i) -> void* { return &Traits::items(*static_cast<T*>(v))[i]; };
            t.newItems = [](std::size_t n) -> void* { return new Items(n); };
            t.itemAt = [](void* items, std::size_t i) -> void* { return &(*static_cast<Items*>(items))[i]; };
            t.adoptItems = [](void* v, void* items) {
                Traits::items(*static_cast<T*>(v)) = std::move(*static_cast<Items*>(items));
                delete static_cast<Items*>(items);
            };
            t.deleteItems = [](void* items) { delete static_cast<Items*>(items); };
        } else if constexpr (Traits::kind == FieldKind::Struct) {
            t.structInfo = &Traits::info;
        } else if constexpr (Traits::kind == FieldKind::Custom) {
            t.sceneCodec = &Traits::sceneCodec;
        }
        return t;
    }();
    return type;
}

template <class T>
void FieldTraits<std::vector<T>>::remap(void* v, const RefRemap& m) {
    for (auto& e : *static_cast<std::vector<T>*>(v)) fieldTypeOf<T>().remap(&e, m);
}

}  // namespace mg
