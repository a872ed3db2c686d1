/*
 * Derives the look of an interactive element from a few flags. Pointer callbacks record press and
 * hover, the UiSystem holds which object is selected, and state() combines these with the
 * interactable checks each time it is asked; tintColor() then maps the result to a colour. Nothing
 * caches the state, so a changed flag or group shows at the next query.
 */
#include "platform/ui/selectable.h"

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace mg {

void ColorBlock::describe(StructBuilder<ColorBlock>& s) {
    s.field("normalColor", &ColorBlock::normalColor)
        .field("highlightedColor", &ColorBlock::highlightedColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("selectedColor", &ColorBlock::selectedColor)
        .field("disabledColor", &ColorBlock::disabledColor);
}

void Selectable::reflect(ClassBuilder<Selectable>& c) {
    c.field("interactable", &Selectable::interactable_)
        .field("transition", &Selectable::transition)
        .field("colors", &Selectable::colors)
        .field("targetGraphic", &Selectable::target);
}

// Switching off also gives up the selection, but only when this object holds it. The pointer flags
// stay, so switching on again under a resting pointer shows the hover at once.
void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    if (interactable) return;
    if (UiSystem* ui = world().system<UiSystem>(); ui && ui->selected() == &gameObject()) ui->clearSelection();
}

bool Selectable::isInteractable() const { return interactable_ && groupsAllowInteraction(gameObject()); }

SelectionState Selectable::state() const {
    // The order of the tests is the priority. A press also selects the object, so dragging off
    // while holding turns Pressed into Selected, not Normal.
    if (!isInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (const UiSystem* ui = world().system<UiSystem>(); ui && ui->selected() == &gameObject())
        return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::tintColor() const {
    if (transition != Transition::ColorTint) return Color{1.0f, 1.0f, 1.0f, 1.0f};
    switch (state()) {
        case SelectionState::Normal: return colors.normalColor;
        case SelectionState::Highlighted: return colors.highlightedColor;
        case SelectionState::Pressed: return colors.pressedColor;
        case SelectionState::Selected: return colors.selectedColor;
        case SelectionState::Disabled: return colors.disabledColor;
    }
    // Reached only for a value outside the enumerators; it gives every path a return value.
    return colors.normalColor;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Selectable::onPointerDown(PointerEvent&) {
    // A refused press neither sets the flag nor moves the selection.
    if (!isInteractable()) return;
    pointerDown_ = true;
    if (UiSystem* ui = world().system<UiSystem>()) ui->setSelected(&gameObject());
}

// Release, enter and exit are recorded even when not interactable, so the flags do not go stale
// meanwhile.
void Selectable::onPointerUp(PointerEvent&) { pointerDown_ = false; }
void Selectable::onPointerEnter(PointerEvent&) { pointerInside_ = true; }
void Selectable::onPointerExit(PointerEvent&) { pointerInside_ = false; }

// Forgets the pointer, so that a component enabled again does not start out Pressed or Highlighted
// from before.
void Selectable::onDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
}

}  // namespace mg
