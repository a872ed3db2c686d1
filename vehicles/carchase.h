#pragma once
// carchase: a plain damage bar that rises by 0.15 each time the player walks into its trigger volume; above 0.95
// it only writes a debug line. `stop()` brakes the body `rb` (drag 20).
#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/graphic.h"
#include "vehicles/damage_bar.h"

namespace mg {

class Collider;

class carchase : public Component {
public:
    static void reflect(ClassBuilder<carchase>& c);

    // Brakes `rb`: drag 20.
    void stop();

    void onTriggerEnter(Collider& other) override;
    void update() override;

    Ref<Rigidbody> rb;
    Ref<Image> Mask;
    ObjectRef dummy;    // not read
    ObjectRef scancam;  // not read

private:
    Once missingMask_;
};

}  // namespace mg
