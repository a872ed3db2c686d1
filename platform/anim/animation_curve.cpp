/*
 * Reads animation curves from JSON, writes them back and computes their value at a given time. The
 * property text is resolved first, against the built-in names or the class registry, because its
 * value type decides how the keys are read. Values travel as four floats whatever their type, with
 * unused slots at 0. Errors found while reading are thrown with their place inside the curve added
 * on the way out. Sampling counts on what reading has checked: keys in strictly increasing time
 * order.
 */
#include "platform/anim/animation_curve.h"

#include "platform/core/registry.h"
#include "platform/scene/field_json.h"
#include "platform/math/mathf.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace mg {

namespace {

const std::vector<std::string>& curveKeys() {
    static const std::vector<std::string> k{"path", "property", "interpolation", "keys"};
    return k;
}

std::string didYouMean(std::string_view name, const std::vector<std::string>& candidates) {
    const std::string near = nearestName(name, candidates);
    return near.empty() ? std::string() : " (did you mean \"" + near + "\"?)";
}

// Gives the channel's position in its letters, or -1. "a" of a colour is 3; "z" of a vec2 is found
// at 2 but refused, since a vec2 counts only the first 2 letters.
int channelIndex(const std::string& type, std::string_view channel) {
    static const std::string colour = "rgba", vector = "xyz";
    const std::string& names = type == "color" ? colour : vector;
    const std::size_t count = type == "vec2" ? 2 : names.size();
    if (channel.size() != 1) return -1;
    const auto at = names.find(channel[0]);
    return at != std::string::npos && at < count ? static_cast<int>(at) : -1;
}

void readFieldProperty(AnimationCurve& c) {
    // Splits at the first two dots: "Lamp.tint.a" gives component "Lamp", field "tint" and channel
    // "a". Further dots stay in the channel, so "Lamp.tint.a.b" has the channel "a.b", which fits
    // no type.
    const auto dot = c.property.find('.');
    c.component = c.property.substr(0, dot);
    const std::string rest = dot == std::string::npos ? std::string() : c.property.substr(dot + 1);
    const auto dot2 = rest.find('.');
    c.field = rest.substr(0, dot2);
    const std::string channel = dot2 == std::string::npos ? std::string() : rest.substr(dot2 + 1);
    // Tested before the registry is asked, so a single misspelt word such as "positon" gets the
    // list of valid forms and not a message about an unknown class.
    if (dot == std::string::npos || c.field.empty())
        throw FieldError("unknown property \"" + c.property +
                             "\" (position, rotation, scale, active, or Class.field of a component)",
                         ".property");
    const ClassInfo* cls = Registry::global().find(c.component);
    if (!cls)
        throw FieldError("unknown component class \"" + c.component + "\"" +
                             didYouMean(c.component, Registry::global().classNames()),
                         ".property");
    const FieldInfo* f = cls->field(c.field);
    if (!f) {
        std::vector<std::string> names;
        for (const auto& fi : cls->fields) names.push_back(fi.name);
        throw FieldError(c.component + " has no field \"" + c.field + "\"" + didYouMean(c.field, names), ".property");
    }
    c.target = CurveTarget::Field;
    const std::string& type = f->typeName;
    if (type == "float" || type == "bool") {
        if (!channel.empty())
            throw FieldError(c.component + "." + c.field + " is a " + type + "; it has no channel \"" + channel + "\"",
                             ".property");
        c.value = type == "float" ? CurveValue::Float : CurveValue::Bool;
        c.channel = -1;
        return;
    }
    if (type == "color" || type == "vec3" || type == "vec2") {
        c.channel = channelIndex(type, channel);
        if (c.channel < 0)
            throw FieldError(c.component + "." + c.field + " is a " + type + ": name one channel (" +
                                 (type == "color" ? "r, g, b or a" : type == "vec3" ? "x, y or z" : "x or y") + "), as in \"" +
                                 c.component + "." + c.field + (type == "color" ? ".a" : ".x") + "\"",
                             ".property");
        c.value = CurveValue::Float;
        return;
    }
    throw FieldError(c.component + "." + c.field + " is a " + type +
                         "; curves animate float, bool, colour and vector fields",
                     ".property");
}

// Reads one key's value in the form c.value asks for, so the property must have been parsed.
// `isQuaternion` is written only for rotations, where the number of elements decides: 4 for a
// quaternion, 3 for Euler angles.
std::array<float, 4> readKeyValue(const AnimationCurve& c, const Json& j, bool& isQuaternion) {
    std::array<float, 4> out{};
    switch (c.value) {
        case CurveValue::Vec3: {
            const auto a = readFloats<3>(j, "[x, y, z]");
            std::copy(a.begin(), a.end(), out.begin());
            return out;
        }
        case CurveValue::Euler:
        case CurveValue::Quaternion: {
            if (j.is_array() && j.size() == 4) {
                const auto a = readFloats<4>(j, "[x, y, z, w]");
                // Keys are stored at unit length, as slerp between them needs: [0, 0, 0, 2]
                // becomes [0, 0, 0, 1]. A length near zero gives no direction to scale and is
                // refused.
                const float len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] + a[3] * a[3]);
                if (len < 1e-6f) throw FieldError("a rotation quaternion cannot be zero");
                for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = a[static_cast<std::size_t>(i)] / len;
                isQuaternion = true;
                return out;
            }
            if (j.is_array() && j.size() == 3) {
                const auto a = readFloats<3>(j, "[x, y, z]");
                std::copy(a.begin(), a.end(), out.begin());
                isQuaternion = false;
                return out;
            }
            throw typeMismatch("Euler angles [x, y, z] or a quaternion [x, y, z, w]", j);
        }
        case CurveValue::Bool:
            if (!j.is_boolean()) throw typeMismatch("true or false", j);
            out[0] = j.get<bool>() ? 1.0f : 0.0f;
            return out;
        case CurveValue::Float:
            out[0] = readFloat(j);
            return out;
    }
    return out;
}

// The counterpart of readKeyValue. A quaternion comes out at unit length, which may differ from
// the numbers that were read.
Json writeKeyValue(const AnimationCurve& c, const CurveKey& k) {
    switch (c.value) {
        case CurveValue::Vec3:
        case CurveValue::Euler:
            return Json::array({k.value[0], k.value[1], k.value[2]});
        case CurveValue::Quaternion:
            return Json::array({k.value[0], k.value[1], k.value[2], k.value[3]});
        case CurveValue::Bool:
            return k.value[0] != 0;
        case CurveValue::Float:
            return k.value[0];
    }
    return Json();
}

float eased(float u, CurveInterpolation mode) {
    return mode == CurveInterpolation::ease ? u * u * (3.0f - 2.0f * u) : u;
}

std::array<float, 4> asQuaternion(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// The constructor takes w first, while the arrays hold x, y, z, w.
Quat fromArray(const std::array<float, 4>& a) { return Quat(a[3], a[0], a[1], a[2]); }

}  // namespace

std::string AnimationCurve::address() const { return path + ":" + property; }

// Derives target, value type, component, field and channel from the property text. The last three
// are cleared first so that a curve parsed again keeps nothing of its old property. Rotation
// starts as Euler; readCurve settles the form once it has seen the keys.
void parseCurveProperty(AnimationCurve& c) {
    c.component.clear();
    c.field.clear();
    c.channel = -1;
    if (c.property == "position" || c.property == "scale") {
        c.target = c.property == "position" ? CurveTarget::Position : CurveTarget::Scale;
        c.value = CurveValue::Vec3;
    } else if (c.property == "rotation") {
        c.target = CurveTarget::Rotation;
        c.value = CurveValue::Euler;
    } else if (c.property == "active") {
        c.target = CurveTarget::Active;
        c.value = CurveValue::Bool;
    } else {
        readFieldProperty(c);
    }
}

namespace {

void readCurve(const Json& j, AnimationCurve& v, FieldContext& ctx) {
    if (!j.is_object()) throw typeMismatch("an object", j);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(curveKeys().begin(), curveKeys().end(), it.key()) == curveKeys().end())
            throw FieldError("unknown key \"" + it.key() + "\" of a curve" + didYouMean(it.key(), curveKeys()),
                             "." + it.key());
    // Built in a local and moved to `v` at the end, so a curve that fails to read leaves `v` as it
    // was.
    AnimationCurve c;
    if (auto it = j.find("path"); it != j.end()) {
        if (!it->is_string()) throw typeMismatch("a string", *it).within(".path");
        c.path = it->get<std::string>();
        // An empty path is accepted, but an empty name inside one is not: "/A", "A/" and "A//B"
        // are refused.
        if (!c.path.empty() && (c.path.front() == '/' || c.path.back() == '/' || c.path.find("//") != std::string::npos))
            throw FieldError("a path names children by name, as in \"Panel/Handle\"; \"" + c.path + "\" has an empty name",
                             ".path");
    }
    auto prop = j.find("property");
    if (prop == j.end()) throw FieldError("a curve needs a \"property\"");
    if (!prop->is_string()) throw typeMismatch("a string", *prop).within(".property");
    c.property = prop->get<std::string>();
    // Must come before the keys, whose values are read according to c.value.
    parseCurveProperty(c);
    if (auto it = j.find("interpolation"); it != j.end()) {
        try {
            readValue(*it, c.interpolation, ctx);
        } catch (const FieldError& e) {
            throw e.within(".interpolation");
        }
    }
    auto keys = j.find("keys");
    if (keys == j.end()) throw FieldError("a curve needs \"keys\"");
    if (!keys->is_array() || keys->empty())
        throw FieldError(std::string("expected a list of keys {\"time\": seconds, \"value\": ...}, got ") +
                             (keys->is_array() ? "an empty list" : jsonTypeName(*keys)),
                         ".keys");
    bool quaternionKeys = false;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const std::string at = ".keys[" + std::to_string(i) + "]";
        const Json& k = (*keys)[i];
        if (!k.is_object()) throw typeMismatch("a key {\"time\": seconds, \"value\": ...}", k).within(at);
        for (auto it = k.begin(); it != k.end(); ++it)
            if (it.key() != "time" && it.key() != "value")
                throw FieldError("unknown key \"" + it.key() + "\" of a curve key" +
                                     didYouMean(it.key(), {"time", "value"}),
                                 at + "." + it.key());
        if (!k.contains("time")) throw FieldError("a key needs a \"time\"", at);
        if (!k.contains("value")) throw FieldError("a key needs a \"value\"", at);
        CurveKey key;
        try {
            key.time = readFloat(k["time"]);
        } catch (const FieldError& e) {
            throw e.within(at + ".time");
        }
        if (key.time < 0) throw FieldError("a key's time cannot be negative", at + ".time");
        // Equal times are refused too, since sampleCurve divides by the gap between neighbouring
        // keys and searches them as a sorted list.
        if (i > 0 && !(key.time > c.keys.back().time))
            throw FieldError(fmt::format("key times must increase: {} s comes after {} s", key.time, c.keys.back().time),
                             at + ".time");
        bool quaternion = false;
        try {
            key.value = readKeyValue(c, k["value"], quaternion);
        } catch (const FieldError& e) {
            throw e.within(at + ".value");
        }
        // The first key fixes the form for the whole curve. Blending needs both ends of a segment
        // in the same form, because the same slots hold angles in one and a quaternion in the
        // other.
        if (c.target == CurveTarget::Rotation) {
            if (i == 0) quaternionKeys = quaternion;
            else if (quaternion != quaternionKeys)
                throw FieldError("the keys of one rotation curve are all Euler angles [x, y, z] or all quaternions "
                                 "[x, y, z, w]",
                                 at + ".value");
        }
        c.keys.push_back(key);
    }
    if (c.target == CurveTarget::Rotation) c.value = quaternionKeys ? CurveValue::Quaternion : CurveValue::Euler;
    v = std::move(c);
}

Json writeCurve(const AnimationCurve& v, FieldContext& ctx) {
    Json keys = Json::array();
    for (const auto& k : v.keys) keys.push_back(Json{{"time", k.time}, {"value", writeKeyValue(v, k)}});
    return Json{{"path", v.path},
                {"property", v.property},
                {"interpolation", writeValue(v.interpolation, ctx)},
                {"keys", std::move(keys)}};
}

}  // namespace

const SceneFieldCodec& FieldTraits<AnimationCurve>::sceneCodec() {
    static const SceneFieldCodec codec{
        [](const Json& j, void* v, FieldContext& ctx) { readCurve(j, *static_cast<AnimationCurve*>(v), ctx); },
        [](const void* v, FieldContext& ctx) { return writeCurve(*static_cast<const AnimationCurve*>(v), ctx); }};
    return codec;
}

// Returns the value at `time`, held at the first and last key outside their range. Both rotation
// forms come out as a quaternion in x, y, z, w order, so a caller need not know how the keys were
// written. A curve without keys gives four zeros.
std::array<float, 4> sampleCurve(const AnimationCurve& c, float time) {
    const auto& keys = c.keys;
    if (keys.empty()) return {};
    // Euler angles are blended as angles and converted afterwards: halfway from a y of 0 to 350 is
    // 175, not a short turn back through 0.
    auto finish = [&](const std::array<float, 4>& v) {
        return c.value == CurveValue::Euler ? asQuaternion(quatFromEuler(Vec3(v[0], v[1], v[2]))) : v;
    };
    if (time <= keys.front().time) return finish(keys.front().value);
    if (time >= keys.back().time) return finish(keys.back().value);
    // The first key after `time`; the one before it starts the segment.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const CurveKey& k) { return t < k.time; });
    // The two early returns leave a key on each side of `time`, so both `next` and the key before
    // it exist. With keys at 0, 1 and 2 s, a time of exactly 1 finds the key at 2 and starts the
    // segment at 1.
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    // A bool holds the earlier key whatever the interpolation says, as there is nothing between
    // true and false.
    if (c.interpolation == CurveInterpolation::step || c.value == CurveValue::Bool) return finish(a.value);
    // Share of the segment passed: with keys at 1 s and 3 s, 1.5 s gives (1.5 - 1) / 2 = 0.25
    // before easing.
    const float u = eased((time - a.time) / (b.time - a.time), c.interpolation);
    if (c.value == CurveValue::Quaternion) return asQuaternion(slerp(fromArray(a.value), fromArray(b.value), u));
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
    return finish(out);
}


}  // namespace mg
