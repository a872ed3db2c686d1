#pragma once
// oven: a button that plays the player's "ex" animation at the oven.
#include "platform/core/component.h"

namespace mg {

class Animator;

class oven : public Component {
public:
    static void reflect(ClassBuilder<oven>& c);

    void btnoven();

    Ref<Animator> player;
};

}  // namespace mg
