#pragma once
// CameraHolder: a mouse orbit camera around `Holder`, run after the other per-frame steps. With the left or right
// button held (outside the top-left corner area where the game's buttons sit) the mouse turns the camera about
// the holder and the cursor is hidden and locked; otherwise the cursor is shown and free. The wheel changes the
// distance (2 at the least before each wheel step), and a changed distance places the camera again. Without a
// holder there is nothing to orbit: the camera stays where it is.
#include "platform/core/component.h"
#include "platform/math/types.h"

namespace mg {

// The corner area the orbit ignores (where the game's own buttons are), scaled for dense screens: the mouse x
// below 380 × scale and its distance from the top below 250 × scale, scale = dpi / 200 from 200 dpi up.
bool inOrbitDeadCorner(Vec2 mouse, int screenHeight, float dpi);
// The pitch brought once into -360..360, then clamped to the limits.
float orbitPitch(float pitch, float minLimit, float maxLimit);

class CameraHolder : public Component {
public:
    static void reflect(ClassBuilder<CameraHolder>& c);

    void start() override;
    void lateUpdate() override;

    ObjectRef Holder;
    float currDistance = 5;
    float xRotate = 250;
    float yRotate = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float prevDistance = 0;
    float x = 0;  // yaw, degrees
    float y = 0;  // pitch, degrees

private:
    void place(const GameObject& holder);
};

}  // namespace mg
