#pragma once
// enemysight: what an enemy sees: its field of view, whether the player is in sight and where it was last seen. Data only.
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace mg {

class enemysight : public Component {
public:
    static void reflect(ClassBuilder<enemysight>& c);

    float fieldofview = 110;
    bool playerinsight = false;
    Vec3 lostoersonalsight{};
};

}  // namespace mg
