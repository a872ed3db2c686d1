#pragma once
// balon: a balloon. Every physics step pushes its body with `thrust` along the balloon's own up direction, so it
// floats up (and tilts the way it is turned).
#include "platform/core/component.h"

namespace mg {

class Rigidbody;

class balon : public Component {
public:
    static void reflect(ClassBuilder<balon>& c);

    void onCreated() override;
    void fixedUpdate() override;

    float thrust = 1;
    Ref<Rigidbody> rb;  // the body on the same object, found when created
};

}  // namespace mg
