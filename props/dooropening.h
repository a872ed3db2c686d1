#pragma once
// dooropening: a door that opens ("khulja") when the player walks into its zone. Every collider that enters is
// logged as "asdsd".
#include "platform/core/component.h"

namespace mg {

class Animator;
class Collider;

class dooropening : public Component {
public:
    static void reflect(ClassBuilder<dooropening>& c);

    void onTriggerEnter(Collider& other) override;

    Ref<Animator> dummy;
};

}  // namespace mg
