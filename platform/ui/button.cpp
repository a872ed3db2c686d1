/*
 * Passes pointer callbacks on to events that are registered as scene fields, with a button's click
 * held back while it is not interactable.
 */
#include "platform/ui/button.h"

namespace mg {

void Button::reflect(ClassBuilder<Button>& c) { c.inherits<Selectable>().field("onClick", &Button::onClick); }

void Button::onPointerClick(PointerEvent&) {
    if (!isInteractable()) return;
    onClick.invoke(*this, "onClick");
}

void Button::onCreated() { onClick.reportProblems(*this, "onClick"); }

// The registered names differ from the members onDown and onUp; the same names are passed to
// invoke and reportProblems, so change them together.
void PointerEvents::reflect(ClassBuilder<PointerEvents>& c) {
    c.field("onPointerDown", &PointerEvents::onDown).field("onPointerUp", &PointerEvents::onUp);
}

void PointerEvents::onPointerDown(PointerEvent&) { onDown.invoke(*this, "onPointerDown"); }
void PointerEvents::onPointerUp(PointerEvent&) { onUp.invoke(*this, "onPointerUp"); }

void PointerEvents::onCreated() {
    onDown.reportProblems(*this, "onPointerDown");
    onUp.reportProblems(*this, "onPointerUp");
}

}  // namespace mg
