#pragma once
// footstepsinitiate: leaves a trail of footprints: 10 seconds after it starts and then every 3 seconds a copy of
// `footprint` is put at `feetposition` with the rotation of `feetrot`, and each copy goes 10 seconds later. The
// zone remembers whether the player is inside (`playerin`); the prints do not depend on it.
#include "platform/core/component.h"

namespace mg {

class Collider;

class footstepsinitiate : public Component {
public:
    static void reflect(ClassBuilder<footstepsinitiate>& c);

    void myf();

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    ObjectRef footprint;
    ObjectRef feetposition;
    ObjectRef feetrot;
    bool playerin = false;
};

}  // namespace mg
