#pragma once
// play_anim_on_ui_button: a one-time button that starts an animation. When it starts the animator waits
// (disabled) and the canvas is on; `Press()` starts the animation and the button stops reacting one second
// later (its button component is removed).
#include "platform/core/component.h"

namespace mg {

class Animator;
class Button;
class Canvas;

class play_anim_on_ui_button : public Component {
public:
    static void reflect(ClassBuilder<play_anim_on_ui_button>& c);

    void Press();
    void removeButton();

    void start() override;

    Ref<Button> Text;
    Ref<Animator> ani;
    Ref<Canvas> yourcanvas;
};

}  // namespace mg
