#pragma once
// collisionchase: catching criminals by hitting them. Each collider tagged "criminal" that enters its trigger
// volume takes 20 off `health` (shown on the slider `slid`); the fifth hit brings it to exactly 0 and wins the
// level. Later hits take it below 0 and do nothing more. Being created sets the time scale back to 1.
#include "platform/core/component.h"
#include "platform/ui/slider.h"

namespace mg {

class Collider;

class collisionchase : public Component {
public:
    static void reflect(ClassBuilder<collisionchase>& c);

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;

    int health = 100;
    Ref<Slider> slid;
    ObjectRef levelupp;  // carries the level's GameManager
};

}  // namespace mg
