#pragma once
// bannafall: the first banana (a collider tagged "banana") in the trigger volume trips `myPlayer` (animator
// trigger "bana"), cuts to the event camera `evcam`, wins the level and plays the success sound; later bananas
// change nothing (`a` remembers it went off).
#include "platform/core/component.h"

namespace mg {

class Collider;

class bannafall : public Component {
public:
    static void reflect(ClassBuilder<bannafall>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef myPlayer;
    ObjectRef sucesssound;
    ObjectRef evcam;
    bool a = false;
};

}  // namespace mg
