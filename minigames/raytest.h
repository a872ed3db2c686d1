#pragma once
// raytest: probes with rays from its object every frame. Something up to 1 unit behind it is only logged; something
// up to 100 units in front of it shows `waterslider`, which then stays shown.
#include "platform/core/component.h"
#include "platform/physics/layer_mask.h"

namespace mg {

inline constexpr float kRaytestBackReach = 1.0f;
inline constexpr float kRaytestFrontReach = 100.0f;

class raytest : public Component {
public:
    static void reflect(ClassBuilder<raytest>& c);

    void update() override;

    ObjectRef gm;    // not read
    ObjectRef fire;  // not read
    ObjectRef waterslider;
    LayerMask layerMask;

private:
    // Casts one probe; on a hit draws its diagnostic line, logs "Hit" and answers true.
    bool probe(Vec3 direction, float reach);
};

}  // namespace mg
