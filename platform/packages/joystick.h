#pragma once
// Joystick: the on-screen movement stick, on the knob object the player drags (a UI object: its world position
// is its pivot's screen position). While enabled it owns two virtual axes of World::input(), named by its fields.
//
// - Created: the knob's screen position becomes the rest position (taken again at a press while centred, so a
//   new screen size that moves the knob does not leave the stick off centre).
// - Drag: unless frozen (`domove` true), the knob follows the pointer within `MovementRange` units of its canvas
//   (pixels times the canvas's scale, rounded) of rest on each axis in use, in whole pixels, and each axis reads
//   offset / range (-1..1, right and up positive).
// - Release, or abc(): knob back to rest, both axes 0. A press without a drag does nothing.
// Freezing only ignores drags; the game recentres with abc() when it freezes the stick.
#include "platform/core/component.h"
#include "platform/packages/stick_math.h"
#include "platform/ui/pointer_event.h"

#include <string>

namespace mg {

class Joystick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    using AxisOption = StickAxes;
    static void reflect(ClassBuilder<Joystick>& c);

    void abc();  // recentre now

    Vec2 restPosition() const { return rest_; }
    Vec2 knobOffset() const { return reading_.offset; }
    float horizontal() const { return reading_.horizontal; }
    float vertical() const { return reading_.vertical; }

    void onCreated() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;

    bool domove = false;  // true: frozen, drags are ignored
    int MovementRange = 100;  // units of its canvas (pixels at 1920×1080) from rest, on each axis
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontall";
    std::string verticalAxisName = "Verticall";

private:
    Vec2 knobScreenPosition();
    void placeKnob(Vec2 screen);
    void apply(const StickReading& reading);

    Vec2 rest_{0.0f, 0.0f};
    StickReading reading_;
    // The names registered at enable, so that disabling removes those even if the fields changed since.
    std::string registeredHorizontal_;
    std::string registeredVertical_;
};

}  // namespace mg
