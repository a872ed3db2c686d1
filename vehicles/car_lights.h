#pragma once
// CarLights: lights that come on when something passes. When created the lights go off; whenever anything enters
// the trigger volume they come on and play their animation.
#include "platform/anim/animation.h"
#include "platform/core/component.h"

namespace mg {

class Collider;

class CarLights : public Component {
public:
    static void reflect(ClassBuilder<CarLights>& c);

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;

    ObjectRef lightToActivate;
    Ref<Animation> anim;  // that of lightToActivate, looked up when created
};

}  // namespace mg
