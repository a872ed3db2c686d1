#pragma once
// Button: a click (press and release over it) while it is interactable calls onClick: the bindings authored in
// the scene, then the listeners added by game code.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace mg {

class Button : public Selectable, public PointerClickHandler {
public:
    static void reflect(ClassBuilder<Button>& c);

    UiEvent onClick;

    void onPointerClick(PointerEvent& event) override;
    void onCreated() override;
};

// Separate press and release bindings on any UI object (a hold button: press starts, release stops). They act
// whether or not a button on the same object is interactable; the release goes to the object that took the
// press, wherever the pointer is let go.
class PointerEvents : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static void reflect(ClassBuilder<PointerEvents>& c);

    UiEvent onDown;  // scene field "onPointerDown"
    UiEvent onUp;    // scene field "onPointerUp"

    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;
    void onCreated() override;
};

}  // namespace mg
