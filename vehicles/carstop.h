#pragma once
// carstop: holds a car still for a while when it is created: drag 100 on `car`'s body, the camera `cam` on (when
// set) for `time` seconds, then the camera off again and the car free (drag 0.05).
#include "platform/core/component.h"
#include "platform/render/camera.h"

namespace mg {

class carstop : public Component {
public:
    static void reflect(ClassBuilder<carstop>& c);

    // The hold: brake, wait `time` seconds, release.
    Routine stop();

    void onCreated() override;

    ObjectRef car;  // carries the physics body
    int time = 0;   // seconds
    Ref<Camera> cam;
};

}  // namespace mg
