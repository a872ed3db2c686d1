#pragma once
// ballmove: while the player stands in the trigger volume beside the ball, `myplayer` plays its pushing pose
// (animator bool "pushball").
#include "platform/core/component.h"

namespace mg {

class Collider;

class ballmove : public Component {
public:
    static void reflect(ClassBuilder<ballmove>& c);

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    ObjectRef myplayer;
};

}  // namespace mg
