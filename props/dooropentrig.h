#pragma once
// dooropentrig: a door that opens while the player is near: the player walking in fires "open", walking out
// fires "close".
#include "platform/core/component.h"

namespace mg {

class Animator;
class Collider;

class dooropentrig : public Component {
public:
    static void reflect(ClassBuilder<dooropentrig>& c);

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    Ref<Animator> dumdoor;
};

}  // namespace mg
