#pragma once
// cardrag: a mud zone. The player's car driving in makes `car` heavy going: drag 10 on its body, which stays.
#include "platform/core/component.h"

namespace mg {

class Collider;

class cardrag : public Component {
public:
    static void reflect(ClassBuilder<cardrag>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef car;  // carries the physics body
};

}  // namespace mg
