#pragma once
// talktrigger: the character `dummy` plays its talk animation (animator trigger "talk") each time the player walks
// into the trigger volume.
#include "platform/core/component.h"

namespace mg {

class Collider;

class talktrigger : public Component {
public:
    static void reflect(ClassBuilder<talktrigger>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef dummy;
};

}  // namespace mg
