#pragma once
// setoff: the school gate. The boy (a collider tagged "b") and the girl ("g") walking in vanish (`boy`, `girl`
// deactivated); the bus ("boxx") leaving through it switches the gate off, so later arrivals are not seen.
#include "platform/core/component.h"

namespace mg {

class Collider;

class setoff : public Component {
public:
    static void reflect(ClassBuilder<setoff>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef boy;
    ObjectRef girl;
};

}  // namespace mg
