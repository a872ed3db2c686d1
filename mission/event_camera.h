#pragma once
// EventCamera: the camera switched on when a level's last objective is done; it orbits the finish spot. Every
// frame it turns RotateSpeed x time scale degrees about the vertical axis through Target + Offset and looks at
// that point: the step is per frame, so the orbit runs faster on a faster device, as the levels were tuned.
#include "platform/core/component.h"

namespace mg {

class EventCamera : public Component {
public:
    static void reflect(ClassBuilder<EventCamera>& c);

    void onCreated() override;
    void update() override;

    ObjectRef StartPoint;  // optional: the camera starts at its pose
    ObjectRef Target;
    Vec3 Offset{0, 0, 0};
    float RotateSpeed = 0;  // degrees per frame at time scale 1
};

}  // namespace mg
