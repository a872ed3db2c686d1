/*
 * Turns JSON into colours, rotations and object references, and writes references back. Each
 * reader accepts a few fixed shapes and throws FieldError for anything else, assigning the field
 * only once the whole value has been checked. An empty id string stands for the null reference
 * between readRefId, writeRefId and the reference codecs.
 */
#include "platform/core/field_codec.h"

#include "platform/core/component.h"
#include "platform/math/mathf.h"

namespace mg {

const char* jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

void FieldCodec<Color>::read(const Json& j, Color& v, FieldContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            auto hex = [&](std::size_t at) -> float {
                const std::string part = s.substr(at, 2);
                // The digits are checked first because std::stoi skips leading spaces, takes a
                // sign and stops quietly at the first bad character.
                if (part.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                    throw FieldError("bad colour \"" + s + "\"");
                return static_cast<float>(std::stoi(part, nullptr, 16)) / 255.0f;
            };
            // "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1 because there are no
            // last two digits.
            v = Color{hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
            return;
        }
        throw FieldError("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got \"" + s + "\"");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a list of three numbers gives an opaque colour.
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) throw FieldError("expected a number", "[" + std::to_string(i) + "]");
            c[i] = j[i].get<float>();
        }
        v = Color{c[0], c[1], c[2], c[3]};
        return;
    }
    throw detail::typeMismatch("a colour", j);
}

void FieldCodec<Quat>::read(const Json& j, Quat& v, FieldContext&) {
    if (j.is_array() && j.size() == 3) {
        auto a = detail::readFloats<3>(j, "[x, y, z]");
        v = quatFromEuler(Vec3(a[0], a[1], a[2]));
        return;
    }
    if (j.is_array() && j.size() == 4) {
        auto a = detail::readFloats<4>(j, "[x, y, z, w]");
        // The constructor takes w first, while the file keeps it last.
        Quat q(a[3], a[0], a[1], a[2]);
        // Normalizing divides by the length, so a quaternion near zero has to be refused before
        // that.
        if (glm::length(q) < 1e-6f) throw FieldError("a rotation quaternion cannot be zero");
        v = glm::normalize(q);
        return;
    }
    throw detail::typeMismatch("Euler angles [x, y, z] or a quaternion [x, y, z, w]", j);
}

std::string readRefId(const Json& j) {
    if (j.is_null()) return {};
    if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
        std::string id = j["ref"].get<std::string>();
        // An empty id would look like null to the callers and silently clear the field.
        if (id.empty()) throw FieldError("a reference id cannot be empty");
        return id;
    }
    throw FieldError(std::string("expected a reference {\"ref\": \"id\"} or null, got ") + jsonTypeName(j));
}

Json writeRefId(const std::string& id) { return id.empty() ? Json() : Json{{"ref", id}}; }

void FieldCodec<Ref<GameObject>>::read(const Json& j, Ref<GameObject>& v, FieldContext& ctx) {
    const std::string id = readRefId(j);
    if (id.empty()) {
        v.reset();
        return;
    }
    GameObject* o = ctx.objectById(id);
    // An unknown id is an error and leaves v as it was; only null clears it.
    if (!o) throw FieldError("no object with id \"" + id + "\"");
    v.reset(o);
}

Json FieldCodec<Ref<GameObject>>::write(const Ref<GameObject>& v, FieldContext& ctx) {
    // An object for which the context has no id is written as null too, through writeRefId.
    return v ? writeRefId(ctx.idOf(v.get())) : Json();
}

}  // namespace mg
