#pragma once
// bloodbowldrop: the altar where the blood bowl is laid down. Walking in with the bowl in hand shows the drop
// button `btn`. The bowl in hand is the night inventory's `bloodbowlinhand`, referenced here by the scene: when
// that object is missing (no inventory in the level, or it was destroyed) the bowl counts as not held.
#include "platform/core/component.h"

namespace mg {

class Collider;

class bloodbowldrop : public Component {
public:
    static void reflect(ClassBuilder<bloodbowldrop>& c);

    // The bowl is held: the inventory's bowl-in-hand object is there and shown.
    bool bowlInHand() const;

    void onTriggerEnter(Collider& other) override;

    ObjectRef btn;
    ObjectRef bloodbowlinhand;  // the inventory's bowl in hand; may be left empty
};

}  // namespace mg
