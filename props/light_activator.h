#pragma once
// LightActivator: a light animation that waits: its animator is switched off when the level starts and on when
// anything enters the zone.
#include "platform/core/component.h"

namespace mg {

class Animator;
class Collider;

class LightActivator : public Component {
public:
    static void reflect(ClassBuilder<LightActivator>& c);

    void start() override;
    void onTriggerEnter(Collider& other) override;

    Ref<Animator> toActivate;
};

}  // namespace mg
