#pragma once
// tyrebrust: a burst tyre. When created it takes its slumped pose: world rotation (1.791, 179.191, -5.095)
// degrees.
#include "platform/core/component.h"

namespace mg {

inline constexpr Vec3 kBurstTyreEuler{1.791f, 179.191f, -5.095f};

class tyrebrust : public Component {
public:
    static void reflect(ClassBuilder<tyrebrust>& c);

    void onCreated() override;

    ObjectRef car;  // not read
};

}  // namespace mg
