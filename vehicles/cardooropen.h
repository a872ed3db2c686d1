#pragma once
// cardooropen: the car's door opens (animator trigger "carin" on `dummy`) when the player walks up to it.
#include "platform/core/component.h"

namespace mg {

class Collider;

class cardooropen : public Component {
public:
    static void reflect(ClassBuilder<cardooropen>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef dummy;  // the car with its door, with an animator
};

}  // namespace mg
