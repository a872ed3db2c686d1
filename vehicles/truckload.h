#pragma once
// truckload: a crate falling off the truck loses the job. When a collider tagged "crate" enters its zone the HUD
// goes, the level-fail popup opens at once and `car` is braked (drag 10). It opens the popup itself, without the
// level's failure routine and its advertisement.
#include "platform/core/component.h"

namespace mg {

class Collider;

class truckload : public Component {
public:
    static void reflect(ClassBuilder<truckload>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef car;  // carries the physics body
};

}  // namespace mg
