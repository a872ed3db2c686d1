#pragma once
// PlayerController: casts a ray from its start point (+ `offset`) along its forward direction every frame, up to
// `MaxRay`; nothing uses the hit, so it has no visible effect.
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace mg {

class PlayerController : public Component {
public:
    static void reflect(ClassBuilder<PlayerController>& c);

    void start() override;
    void update() override;

    Vec3 offset{};
    float MaxRay = 0;
    Vec3 startP{};
};

}  // namespace mg
