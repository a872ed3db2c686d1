#pragma once
// rigizero: a release zone. The player's car driving in rolls free again (drag 0 on `rb`), undoing a brake set
// before.
#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"

namespace mg {

class Collider;

class rigizero : public Component {
public:
    static void reflect(ClassBuilder<rigizero>& c);

    // Drag 0 on `rb`.
    void stop();

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;

    Ref<Rigidbody> rb;
    float drag = 0;  // not read
    bool a = false;  // set when created, not read
};

}  // namespace mg
