#pragma once
// SteeringWheel: the on-screen steering wheel, on a UI object the player turns with a finger. While enabled it
// owns the virtual axis named by the package's `steeringWheelAxis` (vehicle_settings.h), which the cars read in
// wheel steering mode: the wheel's turn divided by `maxAngle`, -1 (left) .. 1 (right).
//
// A drag turns the wheel by the angle the pointer sweeps around the wheel's centre (clockwise steers right),
// up to `maxAngle` either way; the object turns on screen with it. Released, it turns back to straight at
// `returnSpeed` degrees per second.
#include "platform/core/component.h"
#include "platform/ui/pointer_event.h"

#include <string>

namespace mg {

// Clockwise turn in degrees, in (-180, 180], of a pointer moving from `from` to `to` around `center` (screen
// pixels, y up). A point on the centre gives 0.
float clockwiseSweep(Vec2 center, Vec2 from, Vec2 to);

class SteeringWheel : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    static void reflect(ClassBuilder<SteeringWheel>& c);

    float angle() const { return angle_; }  // degrees, positive right
    float reading() const;                   // -1..1

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;

    float maxAngle = 270;
    float returnSpeed = 540;

private:
    Vec2 center();
    void turnTo(float degrees);

    float angle_ = 0;
    bool held_ = false;
    Vec2 lastPointer_{0, 0};
    std::string registered_;
};

}  // namespace mg
