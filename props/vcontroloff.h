#pragma once
// vcontroloff: keeps a control panel switched off: every frame, and when the player's car drives in.
#include "platform/core/component.h"

namespace mg {

class Collider;

class vcontroloff : public Component {
public:
    static void reflect(ClassBuilder<vcontroloff>& c);

    void update() override;
    void onTriggerEnter(Collider& other) override;

    ObjectRef cont;
};

}  // namespace mg
