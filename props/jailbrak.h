#pragma once
// jailbrak: the jail door. Anything entering the zone shows the break-out button; the button plays the player's
// "openjail", frees the door ("free") and removes the button and the object that blocked the way.
#include "platform/core/component.h"

namespace mg {

class Animator;
class Collider;

class jailbrak : public Component {
public:
    static void reflect(ClassBuilder<jailbrak>& c);

    void jai();

    void onTriggerEnter(Collider& other) override;

    Ref<Animator> jdor;
    ObjectRef jbtn;
    ObjectRef jdorobj;
    Ref<Animator> player;
};

}  // namespace mg
