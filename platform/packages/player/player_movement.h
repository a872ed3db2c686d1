#pragma once
// The on-foot movement of the player character: reads the movement stick's virtual axes (or the keyboard's
// Horizontal / Vertical axes when the stick is idle) and walks the object's CharacterController, relative to the
// camera's heading when one is given, else to the world axes. Turning follows the walking direction.
#include "platform/core/component.h"

#include <string>

namespace mg {

class Camera;

class PlayerMovement : public Component {
public:
    static void reflect(ClassBuilder<PlayerMovement>& c);

    float speed = 4.0f;          // units per second at full stick
    float turnSpeed = 540.0f;    // degrees per second
    std::string horizontalAxis = "Horizontall";
    std::string verticalAxis = "Verticall";
    ObjectRef cameraTransform;   // walking is relative to its heading when set
    bool canMove = true;

    void update() override;

    // The direction to walk in this frame (length up to 1) for the given axes, in world space.
    Vec3 walkDirection(float horizontal, float vertical) const;
};

}  // namespace mg
