/*
 * Converts field values between JSON and memory, driven by a type description instead of the C++
 * type. readFieldValue and writeFieldValue switch on the kind, and lists and structs call back
 * into them for their elements and fields. Misfits are thrown as FieldError, and the list and
 * struct levels add their own step to its path as it passes outward. References are stored as ids,
 * which the FieldContext turns into objects and back.
 */
#include "platform/scene/field_json.h"

#include "platform/core/component.h"
#include "platform/math/mathf.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace mg {

const char* jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        // Signed and unsigned differ only in how the library stores the number, so the message
        // does not tell them apart.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

// Builds the error without throwing it; callers write the throw themselves, which lets the
// compiler see that the branch ends there.
FieldError typeMismatch(const char* wanted, const Json& j) {
    return FieldError(std::string("expected ") + wanted + ", got " + jsonTypeName(j));
}

float readFloat(const Json& j) {
    // The stored number directly: the library's conversion goes through a switch and a range of templates.
    double d;
    if (const Json::number_float_t* f = j.get_ptr<const Json::number_float_t*>()) d = *f;
    else if (const Json::number_integer_t* i = j.get_ptr<const Json::number_integer_t*>()) d = static_cast<double>(*i);
    else if (const Json::number_unsigned_t* u = j.get_ptr<const Json::number_unsigned_t*>()) d = static_cast<double>(*u);
    else throw typeMismatch("a number", j);
    // Both comparisons are false for NaN, so the negated test refuses it along with the infinities
    // and doubles too large for a float.
    if (!(d >= -3.4028234663852886e38 && d <= 3.4028234663852886e38)) throw FieldError("number out of the range of a float");
    return static_cast<float>(d);
}

std::string readRefId(const Json& j) {
    if (j.is_null()) return {};
    // The object must have "ref" as its sole member; an extra key makes the whole value an error.
    if (j.is_object() && j.size() == 1) {
        auto ref = j.find("ref");
        if (ref != j.end() && ref->is_string()) {
            std::string id = ref->get<std::string>();
            // An empty result already means null to the callers, so an empty id in the file must
            // not pass as one.
            if (id.empty()) throw FieldError("a reference id cannot be empty");
            return id;
        }
    }
    throw FieldError(std::string("expected a reference {\"ref\": \"id\"} or null, got ") + jsonTypeName(j));
}

// The nested braces make an object, since the library takes a list of pairs that start with
// strings as key and value.
Json writeRefId(const std::string& id) { return id.empty() ? Json() : Json{{"ref", id}}; }

namespace {

int readInt(const Json& j) {
    // A number written as 1.0 is stored as floating point and is refused, even though its value is
    // whole.
    if (!j.is_number_integer()) throw typeMismatch("an integer", j);
    // Unsigned values are capped at 2^40 before the cast. Without the cap 18446744073709551615
    // would turn into -1 and pass the range test; the cap is still above INT_MAX, so the value is
    // refused.
    const auto wide = j.is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(j.get<unsigned long long>(), 1ull << 40))
                                             : j.get<long long>();
    if (wide < INT_MIN || wide > INT_MAX) throw FieldError("integer out of range (" + j.dump() + ")");
    return static_cast<int>(wide);
}

Color readColor(const Json& j) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Seven characters are "#rrggbb" and nine add alpha. "#ff8000" gives 1, 128/255 (about
        // 0.502) and 0, with alpha 1.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            auto hex = [&](std::size_t at) -> float {
                const std::string part = s.substr(at, 2);
                // stoi stops quietly at the first bad character and accepts a sign or leading
                // space, so "1g" would read as 1 without this test.
                if (part.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                    throw FieldError("bad colour \"" + s + "\"");
                return static_cast<float>(std::stoi(part, nullptr, 16)) / 255.0f;
            };
            return Color{hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        }
        throw FieldError("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got \"" + s + "\"");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1 and keeps that value when the list has three numbers.
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) throw FieldError("expected a number", "[" + std::to_string(i) + "]");
            c[i] = j[i].get<float>();
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    throw typeMismatch("a colour", j);
}

Quat readRotation(const Json& j) {
    if (j.is_array() && j.size() == 3) {
        auto a = readFloats<3>(j, "[x, y, z]");
        return quatFromEuler(Vec3(a[0], a[1], a[2]));
    }
    if (j.is_array() && j.size() == 4) {
        auto a = readFloats<4>(j, "[x, y, z, w]");
        // The constructor takes w first while the file puts it last, hence a[3] in front.
        Quat q(a[3], a[0], a[1], a[2]);
        // Something this close to zero has no usable direction to normalize. Other lengths are
        // accepted: [0, 0, 0, 2] becomes [0, 0, 0, 1].
        if (glm::length(q) < 1e-6f) throw FieldError("a rotation quaternion cannot be zero");
        return glm::normalize(q);
    }
    throw typeMismatch("Euler angles [x, y, z] or a quaternion [x, y, z, w]", j);
}

int readEnum(const FieldType& type, const Json& j) {
    // A number is taken without looking it up in the names, which lets values without a name,
    // written as bare numbers by writeFieldValue, be read back.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_string()) {
        const EnumNameTable& names = type.enumNames();
        const std::string& given = j.get_ref<const std::string&>();
        auto it = names.find(given);
        if (it != names.end()) return it->second;
        std::string known;
        for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + name;
        throw FieldError("unknown enum value \"" + given + "\"" + (known.empty() ? std::string() : " (known: " + known + ")"));
    }
    throw typeMismatch("an enum number or name", j);
}

void readComponentRef(const FieldType& type, void* value, const Json& j, FieldContext& ctx) {
    const std::string id = readRefId(j);
    // Null clears the field before the class is looked up, so it is accepted even when the
    // component class is not registered.
    if (id.empty()) {
        type.setComponent(value, nullptr);
        return;
    }
    const ClassInfo* wanted = classInfoFor(*type.componentClass);
    if (!wanted) throw FieldError("component type of this field is not registered");
    Component* c = ctx.componentById(id, *wanted);
    if (!c) throw FieldError("no component of the field's type at \"" + id + "\"");
    if (!type.setComponent(value, c)) throw FieldError("component at \"" + id + "\" has the wrong type");
}

void readList(const FieldType& type, void* value, const Json& j, FieldContext& ctx) {
    if (!j.is_array()) throw typeMismatch("a list", j);
    const std::size_t n = j.size();
    // Elements are read into a separate array. If one of them throws, the unique_ptr frees that
    // array through the type's own deleter and the field keeps its old list.
    std::unique_ptr<void, void (*)(void*)> items(type.newItems(n), type.deleteItems);
    const FieldType& element = *type.element;
    for (std::size_t i = 0; i < n; ++i) {
        try {
            readFieldValue(element, type.itemAt(items.get(), i), j[i], ctx);
        } catch (const FieldError& e) {
            throw e.within("[" + std::to_string(i) + "]");
        }
    }
    // release() gives up ownership, so nothing here frees the array after the hand-over.
    type.adoptItems(value, items.release());
}

void readStruct(const FieldType& type, void* value, const Json& j, FieldContext& ctx) {
    if (!j.is_object()) throw typeMismatch("an object", j);
    const StructInfo& s = type.structInfo();
    // Fields are written in place in the order of the JSON entries. Those the JSON leaves out keep
    // their present values, and an error midway leaves the earlier ones changed.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = s.field(it.key());
        if (!f) {
            std::vector<std::string> names;
            for (const auto& fi : s.fields) names.push_back(fi.name);
            // An empty result means that no name was close enough, and the hint is then left out.
            const std::string near = nearestName(it.key(), names);
            throw FieldError("unknown field \"" + it.key() + "\" of " + s.name +
                                 (near.empty() ? "" : " (did you mean \"" + near + "\"?)"),
                             "." + it.key());
        }
        try {
            readField(*f, value, it.value(), ctx);
        } catch (const FieldError& e) {
            throw e.within("." + it.key());
        }
    }
}

}  // namespace

// `value` must point to an object of the type that `type` describes, because the casts below are
// unchecked.
void readFieldValue(const FieldType& type, void* value, const Json& j, FieldContext& ctx) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) throw typeMismatch("true or false", j);
            *static_cast<bool*>(value) = j.get<bool>();
            return;
        case FieldKind::Int: *static_cast<int*>(value) = readInt(j); return;
        case FieldKind::Float: *static_cast<float*>(value) = readFloat(j); return;
        case FieldKind::String:
            if (!j.is_string()) throw typeMismatch("a string", j);
            *static_cast<std::string*>(value) = j.get_ref<const std::string&>();
            return;
        case FieldKind::Vec2: {
            const auto a = readFloats<2>(j, "[x, y]");
            *static_cast<Vec2*>(value) = Vec2(a[0], a[1]);
            return;
        }
        case FieldKind::Vec3: {
            const auto a = readFloats<3>(j, "[x, y, z]");
            *static_cast<Vec3*>(value) = Vec3(a[0], a[1], a[2]);
            return;
        }
        case FieldKind::Color: *static_cast<Color*>(value) = readColor(j); return;
        case FieldKind::Rotation: *static_cast<Quat*>(value) = readRotation(j); return;
        case FieldKind::Enum: type.setInt(value, readEnum(type, j)); return;
        case FieldKind::Object: {
            auto& ref = *static_cast<Ref<GameObject>*>(value);
            const std::string id = readRefId(j);
            if (id.empty()) {
                ref.reset();
                return;
            }
            GameObject* o = ctx.objectById(id);
            // An unknown id is an error and leaves the reference as it was; null is the way to
            // clear it.
            if (!o) throw FieldError("no object with id \"" + id + "\"");
            ref.reset(o);
            return;
        }
        case FieldKind::Component: readComponentRef(type, value, j, ctx); return;
        case FieldKind::List: readList(type, value, j, ctx); return;
        case FieldKind::Struct: readStruct(type, value, j, ctx); return;
        case FieldKind::Custom: type.sceneCodec().read(j, value, ctx); return;
    }
    throw FieldError("a field of type " + type.name + " cannot be read from a scene");
}

// Writes one form where the reader accepts several: a colour becomes four numbers and a rotation a
// quaternion. A field read from "#ff0000" is thus written as [1, 0, 0, 1].
Json writeFieldValue(const FieldType& type, const void* value, FieldContext& ctx) {
    switch (type.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(value);
        case FieldKind::Int: return *static_cast<const int*>(value);
        case FieldKind::Float: return *static_cast<const float*>(value);
        case FieldKind::String: return *static_cast<const std::string*>(value);
        case FieldKind::Vec2: {
            const auto& v = *static_cast<const Vec2*>(value);
            return Json::array({v.x, v.y});
        }
        case FieldKind::Vec3: {
            const auto& v = *static_cast<const Vec3*>(value);
            return Json::array({v.x, v.y, v.z});
        }
        case FieldKind::Color: {
            const auto& c = *static_cast<const Color*>(value);
            return Json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Rotation: {
            const auto& q = *static_cast<const Quat*>(value);
            return Json::array({q.x, q.y, q.z, q.w});
        }
        case FieldKind::Enum: {
            const int number = type.getInt(value);
            // If two names share a number, the first in table order is written.
            for (const auto& [name, n] : type.enumNames())
                if (n == number) return name;
            return number;
        }
        case FieldKind::Object: {
            const auto& ref = *static_cast<const Ref<GameObject>*>(value);
            // An empty reference becomes null without asking the context for an id.
            return ref ? writeRefId(ctx.idOf(ref.get())) : Json();
        }
        case FieldKind::Component: {
            const Component* c = type.getComponent(value);
            return c ? writeRefId(ctx.idOf(c)) : Json();
        }
        case FieldKind::List: {
            Json out = Json::array();
            const std::size_t n = type.size(value);
            for (std::size_t i = 0; i < n; ++i) out.push_back(writeFieldValue(*type.element, type.elementAt(value, i), ctx));
            return out;
        }
        case FieldKind::Struct: {
            Json out = Json::object();
            // Fields are written whether or not they still hold their defaults.
            for (const auto& f : type.structInfo().fields) out[f.name] = writeField(f, value, ctx);
            return out;
        }
        case FieldKind::Custom: return type.sceneCodec().write(value, ctx);
    }
    // Reached only for a kind without a case above; it gives null, where the reader throws.
    return Json();
}

}  // namespace mg
