/*
 * Turns pointer events on the knob into two virtual input axes. A press may renew the rest
 * position, a drag becomes a StickReading through readStick, and a release sends an empty reading.
 * Readings go through apply, which stores them, moves the knob and writes the axes registered in
 * onEnable, so the three stay in step.
 */
#include "platform/packages/joystick.h"

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_tree.h"

#include <cmath>

namespace mg {

void Joystick::reflect(ClassBuilder<Joystick>& c) {
    c.field("domove", &Joystick::domove)
        .field("MovementRange", &Joystick::MovementRange)
        .field("axesToUse", &Joystick::axesToUse)
        .field("horizontalAxisName", &Joystick::horizontalAxisName)
        .field("verticalAxisName", &Joystick::verticalAxisName)
        .op("abc", &Joystick::abc);
}

Vec2 Joystick::knobScreenPosition() {
    if (UiRect* rect = getComponent<UiRect>())
        if (auto screen = rect->screenPosition()) return *screen;
    const Vec3 p = gameObject().position();
    return Vec2(p.x, p.y);
}

void Joystick::placeKnob(Vec2 screen) {
    // The same test as in knobScreenPosition, so that reading and placing the knob use one
    // coordinate space.
    if (UiRect* rect = getComponent<UiRect>(); rect && rect->screenPosition()) {
        rect->setScreenPosition(screen);
        return;
    }
    const Vec3 p = gameObject().position();
    gameObject().setPosition(Vec3(screen.x, screen.y, p.z));
}

void Joystick::onCreated() { rest_ = knobScreenPosition(); }

void Joystick::onEnable() {
    InputState& input = world().input();
    registeredHorizontal_.clear();
    registeredVertical_.clear();
    if (usesHorizontal(axesToUse)) {
        registeredHorizontal_ = horizontalAxisName;
        input.registerVirtualAxis(registeredHorizontal_);
    }
    if (usesVertical(axesToUse)) {
        registeredVertical_ = verticalAxisName;
        input.registerVirtualAxis(registeredVertical_);
    }
    apply(reading_);  // a stick enabled again reads where its knob stands
}

void Joystick::onDisable() {
    InputState& input = world().input();
    // An empty name marks an axis that was not registered.
    if (!registeredHorizontal_.empty()) input.unregisterVirtualAxis(registeredHorizontal_);
    if (!registeredVertical_.empty()) input.unregisterVirtualAxis(registeredVertical_);
    registeredHorizontal_.clear();
    registeredVertical_.clear();
}

// A centred knob is at rest by definition; taking its place again at each press keeps the stick right after the
// layout moved the knob (a new screen size).
void Joystick::onPointerDown(PointerEvent&) {
    // While the knob is displaced, its place is not the rest; taking it then would shift the
    // centre by the current offset.
    if (reading_.offset == Vec2(0.0f)) rest_ = knobScreenPosition();
}

void Joystick::onDrag(PointerEvent& event) {
    if (domove) return;
    // The range is authored in the canvas's units; the drag comes in screen pixels.
    const Canvas* canvas = rootCanvasOf(gameObject());
    const float scale = canvas ? canvas->scaleFor(uiScreenSize(world())) : 1.0f;
    // With MovementRange 100 and a canvas scale of 0.5 the range is 50 pixels.
    const int range = static_cast<int>(std::lround(static_cast<float>(MovementRange) * scale));
    apply(readStick(event.position, rest_, range, axesToUse));
}

void Joystick::onPointerUp(PointerEvent&) { abc(); }

void Joystick::abc() { apply(StickReading{}); }

void Joystick::apply(const StickReading& reading) {
    reading_ = reading;
    // The knob is placed from rest plus the whole offset, not moved by a step, so repeated drags
    // do not accumulate drift.
    placeKnob(rest_ + reading.offset);
    InputState& input = world().input();
    if (!registeredHorizontal_.empty()) input.setVirtualAxis(registeredHorizontal_, reading.horizontal);
    if (!registeredVertical_.empty()) input.setVirtualAxis(registeredVertical_, reading.vertical);
}

}  // namespace mg
