#pragma once
// keypick: the player walking in shows the key's pick-up prompt.
#include "platform/core/component.h"

namespace mg {

class Collider;

class keypick : public Component {
public:
    static void reflect(ClassBuilder<keypick>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef pickkey1;
};

}  // namespace mg
