#pragma once
// Selectable: the interactive part shared by buttons, dropdowns and sliders. It tracks whether a pointer is over it
// and pressed on it, and shows that as a colour tint of its target graphic, which the renderer reads.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"

namespace mg {

enum class Transition { None = 0, ColorTint = 1 };
MG_ENUM_NAMES(Transition, {"None", Transition::None}, {"ColorTint", Transition::ColorTint});
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static const char* structName() { return "ColorBlock"; }
    static void describe(StructBuilder<ColorBlock>& s);
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    static void reflect(ClassBuilder<Selectable>& c);

    // The authored flag ("clickable").
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // The flag, and no CanvasGroup above that says otherwise.
    bool isInteractable() const;

    SelectionState state() const;
    // What the renderer multiplies the target graphic's colour by: the colour of the state, or white without a
    // tint transition.
    Color tintColor() const;
    // The authored target graphic, else the graphic on its own object.
    Graphic* targetGraphic() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> target;

    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;
    void onPointerEnter(PointerEvent& event) override;
    void onPointerExit(PointerEvent& event) override;
    void onDisable() override;

protected:
    bool pointerDown_ = false;
    bool pointerInside_ = false;

private:
    bool interactable_ = true;
};

}  // namespace mg
