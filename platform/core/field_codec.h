/*
 * Converts single field values between JSON and C++ through FieldCodec specializations, chosen at
 * compile time by the field's type. A codec's read checks the JSON and throws FieldError on a
 * mismatch, write produces a form that read accepts, and remap redirects references after a copy,
 * doing nothing for plain values. List codecs call the codec of their element, so nested lists
 * work by recursion, and each level adds its index to the path of an error. Reference codecs go
 * through a FieldContext to turn ids into objects and back.
 */
#pragma once
// How a field's value is read from and written to a scene file. One codec per field type; the registry picks it
// from the member pointer's type, so a class names each field once.
#include "platform/core/ref.h"
#include "platform/math/types.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mg {

using Json = nlohmann::json;
class ClassInfo;
struct StructInfo;

// A value that does not fit its field. `path` is relative to the field ("[2].ObjectiveName").
class FieldError : public std::runtime_error {
public:
    // The base class is initialized first, so it copies the message before the member takes it by
    // move. what() holds no path; a handler that wants to tell where the error lies must read
    // path() as well.
    FieldError(std::string message, std::string path = {})
        : std::runtime_error(message), message_(std::move(message)), path_(std::move(path)) {}
    const std::string& message() const { return message_; }
    const std::string& path() const { return path_; }
    // Puts the outer step in front while the error travels up. A bad y in the fifth entry of a
    // list of Vec3 starts as "[1]" and leaves the list codec as "[4][1]".
    FieldError within(const std::string& outer) const { return FieldError(message_, outer + path_); }

private:
    std::string message_;
    std::string path_;
};

// Resolves the stable ids of a scene file to live objects, and back.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Returns null for an unknown id, which the reference codecs turn into a FieldError.
    virtual GameObject* objectById(std::string_view id) = 0;
    // `id` names a component, or an object whose first component of class `wanted` is meant.
    virtual Component* componentById(std::string_view id, const ClassInfo& wanted) = 0;
    // An empty result means that there is no id, and the reference is then written as null.
    virtual std::string idOf(const GameObject* object) = 0;
    virtual std::string idOf(const Component* component) = 0;
};

// The context of values that hold no references (colours, numbers, poses): nothing resolves and nothing has an id.
class NoReferences : public FieldContext {
public:
    // Under this context a null reference still reads well, but one with an id fails because
    // nothing is found for it.
    GameObject* objectById(std::string_view) override { return nullptr; }
    Component* componentById(std::string_view, const ClassInfo&) override { return nullptr; }
    std::string idOf(const GameObject*) override { return {}; }
    std::string idOf(const Component*) override { return {}; }
};

// Rewrites references when a template is copied: references into the template point into the copy.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    // The codecs pass the id of each reference they meet, also of empty ones and of those pointing
    // outside the template, so an implementation has to give a sensible answer for ids it does not
    // know.
    virtual HandleId map(HandleId id) const = 0;
};

// Null when the class is not registered; the component codec reports that as an error of the
// field.
const ClassInfo* classInfoFor(const std::type_info& type);
const char* jsonTypeName(const Json& j);

// Enum names, optional: an enum field accepts its number always, and its names when the enum has them. The names
// stand next to the enum, written once with MG_ENUM_NAMES in the enum's namespace, right after it:
//
//     enum class Gait { Walk = 0, Run = 1 };
//     MG_ENUM_NAMES(Gait, {"Walk", Gait::Walk}, {"Run", Gait::Run});
namespace detail {
template <class E>
std::map<std::string, int> enumTable(std::initializer_list<std::pair<const char*, E>> names) {
    std::map<std::string, int> table;
    // emplace keeps the first entry when a name is listed twice. Two names may share one value.
    for (const auto& [name, value] : names) table.emplace(name, static_cast<int>(value));
    return table;
}
}  // namespace detail

template <class E>
struct EnumNames {
    // The table is built on the first call and shared by all later ones for the same enum. It is
    // handed out by mutable reference, so a change to it affects every reader and writer of that
    // enum.
    static std::map<std::string, int>& table() {
        static std::map<std::string, int> t = declared();
        return t;
    }

private:
    static std::map<std::string, int> declared() {
        // The argument only selects the overload, its value is not used. An enum without declared
        // names gets an empty table, so its fields read numbers only and are written as numbers.
        if constexpr (requires { enumNamesOf(E{}); })
            return enumNamesOf(E{});  // found next to the enum, by argument-dependent lookup
        else
            return {};
    }
};

// The names are variadic because the preprocessor splits arguments at commas even inside braces.
// The function is inline so that a header with the enum can be included in many sources.
#define MG_ENUM_NAMES(Enum, ...) \
    inline std::map<std::string, int> enumNamesOf(Enum) { return ::mg::detail::enumTable<Enum>({__VA_ARGS__}); }

// Left without a definition, so a type with no specialization fails to compile when used as a
// field. The second parameter lets a specialization cover a whole family of types through
// enable_if, as those for enums and component references do.
template <class T, class = void>
struct FieldCodec;

// Lets other templates ask whether a type can be a field without causing a compile error.
template <class T>
concept HasFieldCodec = requires { FieldCodec<T>::typeName(); };

namespace detail {
// Returns the error instead of throwing it, so that the throw stays visible at the call.
inline FieldError typeMismatch(const char* wanted, const Json& j) {
    return FieldError(std::string("expected ") + wanted + ", got " + jsonTypeName(j));
}
inline float readFloat(const Json& j) {
    if (!j.is_number()) throw typeMismatch("a number", j);
    // Read as double first, since converting a double beyond the float range is undefined. 1e39 is
    // a valid JSON number but is refused here.
    const double d = j.get<double>();
    // The condition is written as a negation so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(d >= -3.4028234663852886e38 && d <= 3.4028234663852886e38)) throw FieldError("number out of the range of a float");
    return static_cast<float>(d);
}
template <int N>
std::array<float, N> readFloats(const Json& j, const char* what) {
    // The length must match exactly; missing numbers are not filled in and extra ones are not
    // dropped.
    if (!j.is_array() || j.size() != N) throw FieldError(std::string("expected ") + what + ", got " + jsonTypeName(j));
    std::array<float, N> out{};
    for (int i = 0; i < N; ++i) {
        try {
            out[i] = readFloat(j[i]);
        } catch (const FieldError& e) {
            // readFloat does not know its place in the list, so the index is added here.
            throw e.within("[" + std::to_string(i) + "]");
        }
    }
    return out;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static const char* typeName() { return "bool"; }
    static void read(const Json& j, bool& v, FieldContext&) {
        // 0 and 1 are not taken as booleans.
        if (!j.is_boolean()) throw detail::typeMismatch("true or false", j);
        v = j.get<bool>();
    }
    static Json write(const bool& v, FieldContext&) { return v; }
    static void remap(bool&, const RefRemap&) {}
};

template <>
struct FieldCodec<int> {
    static const char* typeName() { return "int"; }
    static void read(const Json& j, int& v, FieldContext&) {
        // True for unsigned numbers too, but not for 2.0, which JSON holds as a float.
        if (!j.is_number_integer()) throw detail::typeMismatch("an integer", j);
        // Unsigned values are capped at 2^40 before they become signed. Without the cap
        // 18446744073709551615 would turn into -1 and pass the range check; capped, it is still
        // far above INT_MAX and is refused.
        const auto wide = j.is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(j.get<unsigned long long>(), 1ull << 40))
                                                 : j.get<long long>();
        if (wide < INT_MIN || wide > INT_MAX) throw FieldError("integer out of range (" + j.dump() + ")");
        v = static_cast<int>(wide);
    }
    static Json write(const int& v, FieldContext&) { return v; }
    static void remap(int&, const RefRemap&) {}
};

template <>
struct FieldCodec<float> {
    static const char* typeName() { return "float"; }
    static void read(const Json& j, float& v, FieldContext&) { v = detail::readFloat(j); }
    static Json write(const float& v, FieldContext&) { return v; }
    static void remap(float&, const RefRemap&) {}
};

template <>
struct FieldCodec<std::string> {
    static const char* typeName() { return "string"; }
    static void read(const Json& j, std::string& v, FieldContext&) {
        if (!j.is_string()) throw detail::typeMismatch("a string", j);
        v = j.get<std::string>();
    }
    static Json write(const std::string& v, FieldContext&) { return v; }
    static void remap(std::string&, const RefRemap&) {}
};

template <>
struct FieldCodec<Vec2> {
    static const char* typeName() { return "vec2"; }
    static void read(const Json& j, Vec2& v, FieldContext&) {
        auto a = detail::readFloats<2>(j, "[x, y]");
        v = Vec2(a[0], a[1]);
    }
    static Json write(const Vec2& v, FieldContext&) { return Json::array({v.x, v.y}); }
    static void remap(Vec2&, const RefRemap&) {}
};

template <>
struct FieldCodec<Vec3> {
    static const char* typeName() { return "vec3"; }
    static void read(const Json& j, Vec3& v, FieldContext&) {
        auto a = detail::readFloats<3>(j, "[x, y, z]");
        v = Vec3(a[0], a[1], a[2]);
    }
    static Json write(const Vec3& v, FieldContext&) { return Json::array({v.x, v.y, v.z}); }
    static void remap(Vec3&, const RefRemap&) {}
};

template <>
struct FieldCodec<Color> {
    static const char* typeName() { return "color"; }
    static void read(const Json& j, Color& v, FieldContext&);
    // Written as numbers and not as "#rrggbbaa", which would round each channel to one of 256
    // steps.
    static Json write(const Color& v, FieldContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
    static void remap(Color&, const RefRemap&) {}
};

// Rotations are written as Euler angles in degrees [x, y, z], or as a quaternion [x, y, z, w].
template <>
struct FieldCodec<Quat> {
    static const char* typeName() { return "rotation"; }
    static void read(const Json& j, Quat& v, FieldContext&);
    // Four numbers, so reading takes them as a quaternion and not as Euler angles, and no angle
    // conversion is involved.
    static Json write(const Quat& v, FieldContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
    static void remap(Quat&, const RefRemap&) {}
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* typeName() { return "enum"; }
    static void read(const Json& j, E& v, FieldContext&) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
            return;
        }
        if (j.is_string()) {
            const auto& names = EnumNames<E>::table();
            // Names must match exactly, including upper and lower case.
            auto it = names.find(j.get<std::string>());
            if (it != names.end()) {
                v = static_cast<E>(it->second);
                return;
            }
            std::string known;
            // The map is sorted by name, so Gait from the example above would be listed as "Run,
            // Walk" and not in the order of declaration.
            for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + name;
            throw FieldError("unknown enum value \"" + j.get<std::string>() + "\"" +
                             (known.empty() ? std::string() : " (known: " + known + ")"));
        }
        throw detail::typeMismatch("an enum number or name", j);
    }
    static Json write(const E& v, FieldContext&) {
        // When several names share the value, the alphabetically first is written. A value without
        // a name falls through to its number.
        for (const auto& [name, value] : EnumNames<E>::table())
            if (value == static_cast<int>(v)) return name;
        return static_cast<int>(v);
    }
    static void remap(E&, const RefRemap&) {}
};

// {"ref": "id"} or null.
std::string readRefId(const Json& j);
Json writeRefId(const std::string& id);

template <>
struct FieldCodec<Ref<GameObject>> {
    static const char* typeName() { return "object"; }
    static void read(const Json& j, Ref<GameObject>& v, FieldContext& ctx);
    static Json write(const Ref<GameObject>& v, FieldContext& ctx);
    // Works on the handle id alone, so the target is not looked up here.
    static void remap(Ref<GameObject>& v, const RefRemap& m) { v = Ref<GameObject>::fromId(m.map(v.id())); }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static const char* typeName() { return "component"; }
    static void read(const Json& j, Ref<C>& v, FieldContext& ctx) {
        const std::string id = readRefId(j);
        if (id.empty()) {
            v.reset();
            return;
        }
        // The class is needed for the lookup: an id may name an object, and the context then picks
        // that object's component by this class.
        const ClassInfo* wanted = classInfoFor(typeid(C));
        if (!wanted) throw FieldError("component type of this field is not registered");
        Component* c = ctx.componentById(id, *wanted);
        if (!c) throw FieldError("no component of the field's type at \"" + id + "\"");
        // A component of another class makes the cast null, which the next check reports; v has
        // been cleared by then.
        v.reset(dynamic_cast<C*>(c));
        if (!v) throw FieldError("component at \"" + id + "\" has the wrong type");
    }
    static Json write(const Ref<C>& v, FieldContext& ctx) {
        return v ? writeRefId(ctx.idOf(static_cast<const Component*>(v.get()))) : Json();
    }
    static void remap(Ref<C>& v, const RefRemap& m) { v = Ref<C>::fromId(m.map(v.id())); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string& name() {
        // The static string keeps the characters alive that typeName points to. Nested lists build
        // on each other, as in "list of list of int".
        static std::string n = std::string("list of ") + FieldCodec<T>::typeName();
        return n;
    }
    static const char* typeName() { return name().c_str(); }
    static void read(const Json& j, std::vector<T>& v, FieldContext& ctx) {
        if (!j.is_array()) throw detail::typeMismatch("a list", j);
        // Elements are read into a separate list, so an error in any of them leaves the field with
        // its old contents. T has to be default constructible for this.
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::read(j[i], out[i], ctx);
            } catch (const FieldError& e) {
                throw e.within("[" + std::to_string(i) + "]");
            }
        }
        v = std::move(out);
    }
    static Json write(const std::vector<T>& v, FieldContext& ctx) {
        // Made an array explicitly: a default Json is null, and an empty list written that way
        // could not be read back.
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<T>::write(e, ctx));
        return out;
    }
    static void remap(std::vector<T>& v, const RefRemap& m) {
        // Goes down through nested lists until it reaches references or plain values.
        for (auto& e : v) FieldCodec<T>::remap(e, m);
    }
};

// std::vector<bool> is not a container of bools; keep it out.
template <>
struct FieldCodec<std::vector<bool>>;

}  // namespace mg
