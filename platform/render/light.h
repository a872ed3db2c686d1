#pragma once
// A light. The game only switches lights on and off (by their objects or the component's enabled flag); the
// window reads the rest.
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace mg {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };
MG_ENUM_NAMES(LightType,
              {"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot});

class Light : public Component {
public:
    static void reflect(ClassBuilder<Light>& c);
    bool isOn() const { return isActiveAndEnabled(); }

    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;  // world units (point and spot lights)
};

}  // namespace mg
