#pragma once
// Pointer events and the interfaces through which components receive them. A component takes part by deriving
// from the interfaces of the events it wants, next to Component:
//
//     class DraggableImage : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler
//
// Events go to the object under the pointer, or to its nearest ancestor that has an active and enabled handler
// of that kind; every handler of that kind on that object receives it, in component order.
#include "platform/core/ref.h"
#include "platform/math/types.h"

namespace mg {

class GameObject;

struct PointerEvent {
    int pointerId = -1;  // -1 the mouse, 0.. the touch's finger, -2 the runner's direct input
    Vec2 position{0.0f, 0.0f};       // screen pixels, origin bottom-left
    Vec2 delta{0.0f, 0.0f};          // movement since the previous event of this pointer
    Vec2 pressPosition{0.0f, 0.0f};  // where the press began
    ObjectRef currentRaycast;        // top-most hit object at `position` (empty over nothing)
    ObjectRef pointerPress;          // the object that took the press: its down handler, else its click handler
    ObjectRef rawPointerPress;       // top-most hit object at the press
    ObjectRef pointerDrag;           // the object dragged by this pointer (its drag handler found at the press)
    ObjectRef pointerEnter;          // the object the pointer is over (hover)
    bool dragging = false;
    bool eligibleForClick = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent& event) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent& event) = 0;
};

// A press and a release over the same object, with no drag of another object in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent& event) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEvent& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEvent& event) = 0;
};

// Once the pointer has moved the drag threshold from the press.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEvent& event) = 0;
};

// An object is draggable when it (or an ancestor) has a DragHandler.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEvent& event) = 0;
};

// After the drop on the target under the pointer.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEvent& event) = 0;
};

// On the object under the pointer when a drag ends there; before the dragged object's end of drag.
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void onDrop(PointerEvent& event) = 0;
};

}  // namespace mg
