#pragma once
// stop_kids: the red crossing. A walker (a collider tagged "ped") reaching the trigger volume stops: its
// NM_MoveToDes walker is switched off, its navigation agent halts, and it stands ("HumanoidIdle").
#include "platform/core/component.h"

namespace mg {

class Collider;

class stop_kids : public Component {
public:
    static void reflect(ClassBuilder<stop_kids>& c);

    void onTriggerEnter(Collider& other) override;
};

}  // namespace mg
