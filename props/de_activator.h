#pragma once
// DeActivator: anything entering its zone switches `obj` off.
#include "platform/core/component.h"

namespace mg {

class Collider;

class DeActivator : public Component {
public:
    static void reflect(ClassBuilder<DeActivator>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef obj;
};

}  // namespace mg
