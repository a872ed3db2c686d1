#pragma once
// rigi: a braking zone. The player's car driving in is slowed hard (drag 20 on `rb`) and released a second later
// (drag 0); each entry starts its own release.
#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"

namespace mg {

class Collider;

class rigi : public Component {
public:
    static void reflect(ClassBuilder<rigi>& c);

    // Drag 20 on `rb`.
    void stop();
    // A second, then drag 0.
    Routine stopcar();

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;

    Ref<Rigidbody> rb;
    float drag = 0;  // not read
    bool a = false;  // set when created, not read
};

}  // namespace mg
