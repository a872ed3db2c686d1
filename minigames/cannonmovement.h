#pragma once
// cannonmovement: moves its object (the nozzle) sideways with a horizontal drag, by the drag's pixels times
// `speed`; height and depth stay. The drag is the first finger that moves this frame, so another finger may hold
// a turn button meanwhile. Where there is no touch screen, a drag of the mouse's left button or the left and right
// keys (arrows, A and D, at keyDragSpeed pixels a second) drag instead.
#include "platform/core/component.h"
#include "platform/core/input_state.h"

namespace mg {

// The horizontal drag of this frame in pixels: the first moving touch, else (without a touch screen) the mouse
// dragged with its left button, plus the keys held.
float horizontalDrag(const InputState& input, float frameTime, float keyDragSpeed, Touch* touchRead);

// Where a drag of `dx` pixels puts the object: along x by dx · speed; y and z stay.
Vec3 draggedPosition(Vec3 old, float dx, float speed);

class cannonmovement : public Component {
public:
    static void reflect(ClassBuilder<cannonmovement>& c);

    void update() override;

    float speed = 0;           // world units per pixel of drag
    float keyDragSpeed = 600;  // pixels a second of drag while a key is held

    const Touch& lastTouch() const { return touchcan; }

private:
    Touch touchcan;  // the last touch read
};

}  // namespace mg
