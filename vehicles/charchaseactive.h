#pragma once
// CHARCHASEactive: the start of a car chase. When anything enters its trigger volume the opening shot's camera
// comes on; two seconds later the chase car `aicar` comes on in place of its parked copy `dumaicar`, and the
// camera and the opening set-up `plosys` go off.
#include "platform/core/component.h"
#include "platform/render/camera.h"

namespace mg {

class Collider;

class CHARCHASEactive : public Component {
public:
    static void reflect(ClassBuilder<CHARCHASEactive>& c);

    // The opening shot: two seconds, then the chase car takes over.
    Routine carchasesys();

    void onTriggerEnter(Collider& other) override;

    Ref<Camera> plocam;
    ObjectRef plosys;
    ObjectRef aicar;
    ObjectRef dumaicar;
};

}  // namespace mg
