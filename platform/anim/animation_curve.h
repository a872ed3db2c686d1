#pragma once
// Keyframed curves of an animation clip, as scene data. A curve drives one property of the animated object or of
// an object below it (by name path), over the clip's time in seconds:
//
//     {"path": "Panel/Handle", "property": "position", "interpolation": "ease",
//      "keys": [{"time": 0, "value": [0, 1, 0]}, {"time": 0.8, "value": [0, 3, 0]}]}
//
// Properties: "position", "scale" ([x, y, z], local), "rotation" (local; Euler degrees [x, y, z], interpolated
// angle by angle so that a turn of 360 turns once, or quaternions [x, y, z, w], interpolated along the shortest
// arc), "active" (true / false), and the registered fields of components, "Class.field" for a float or bool field
// and "Class.field.channel" for one channel of a colour (r, g, b, a) or vector (x, y, z) field: "Image.fillAmount",
// "Graphic.color.a", "Light.intensity". The address of a property reads "Path/To/Child:Class.field".
//
// Interpolation between keys: "linear" (default), "ease" (slow in and out of every key), "step" (holds each key
// until the next). Bool values always step. Before the first key the curve holds the first value, after the last
// key the last one.
#include "platform/core/field_type.h"
#include "platform/math/types.h"

#include <array>
#include <string>
#include <vector>

namespace mg {

enum class CurveInterpolation { linear = 0, step = 1, ease = 2 };
MG_ENUM_NAMES(CurveInterpolation,
              {"linear", CurveInterpolation::linear}, {"step", CurveInterpolation::step},
              {"ease", CurveInterpolation::ease});

// What a curve drives on its target object.
enum class CurveTarget { Position, Rotation, Scale, Active, Field };

// How the values of a curve's keys are written and interpolated.
enum class CurveValue { Vec3, Euler, Quaternion, Bool, Float };

struct CurveKey {
    float time = 0;                 // seconds into the clip
    std::array<float, 4> value{};   // as many as the value needs: 3, 4 (a quaternion) or 1
};

struct AnimationCurve {
    std::string path;      // "" is the animated object itself; "Child/Grandchild" an object below it
    std::string property;  // as authored: "position", "active", "Image.fillAmount", "Graphic.color.a"...
    CurveInterpolation interpolation = CurveInterpolation::linear;
    std::vector<CurveKey> keys;  // at least one, in increasing time

    // Derived from `property` when the curve is read.
    CurveTarget target = CurveTarget::Position;
    CurveValue value = CurveValue::Vec3;
    std::string component;  // class name, for a field
    std::string field;      // field name, for a field
    int channel = -1;       // channel of a colour or vector field; -1 for the whole (float or bool) field

    // "Path:property" as messages show it.
    std::string address() const;
    float lastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

// The value of a curve at `time` seconds: position and scale as (x, y, z), rotations as a quaternion
// (x, y, z, w), a float or bool (1 or 0) in the first element.
std::array<float, 4> sampleCurve(const AnimationCurve& curve, float time);

// Reads the property name into the derived fields of `curve`; throws FieldError naming what is wrong.
void parseCurveProperty(AnimationCurve& curve);

template <>
struct FieldTraits<AnimationCurve> {
    static constexpr FieldKind kind = FieldKind::Custom;
    static const char* typeName() { return "AnimationCurve"; }
    static const SceneFieldCodec& sceneCodec();  // written in a scene as {"path", "property", "interpolation", "keys"}
    static void remap(void*, const RefRemap&) {}
};


}  // namespace mg
