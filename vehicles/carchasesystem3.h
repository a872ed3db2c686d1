#pragma once
// carchasesystem3: ramming a chased car. The chase set-up comes on with it and its damage bar starts at 0.01;
// every time the player's car drives into the target's trigger volume the bar rises by 0.15. Above 0.7 the target
// burns; above 0.95 it is beaten: it halts (drag 200, its navigation agent held), `goal` comes on and the chase set-up goes off. Six rams
// leave it burning at about 0.91, the seventh beats it.
#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/graphic.h"
#include "vehicles/damage_bar.h"

namespace mg {

class Collider;

class carchasesystem3 : public Component {
public:
    static void reflect(ClassBuilder<carchasesystem3>& c);

    // Halts the target car: drag 200, and its navigation agent held when it has one.
    void stop();

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;
    void update() override;

    ObjectRef fire;
    ObjectRef chasecarsystem;
    ObjectRef goal;
    Ref<Rigidbody> rb;
    Ref<Image> Mask;
    ObjectRef gm;      // not read
    ObjectRef player;  // not read

private:
    Once missingMask_;
};

}  // namespace mg
