#pragma once
// diallockactivator: the keypad panel `dialpad` shows when the player walks into the volume in front of it, and
// stays shown.
#include "platform/core/component.h"

namespace mg {

class Collider;

class diallockactivator : public Component {
public:
    static void reflect(ClassBuilder<diallockactivator>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef dialpad;
};

}  // namespace mg
