/*
 * Holds an animation back until a button press, then retires the button through a delayed call.
 * start sets the waiting state that Press undoes, and Press schedules removeButton by name.
 */
#include "props/play_anim_on_ui_button.h"

#include "platform/core/object_switches.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace mg {

void play_anim_on_ui_button::reflect(ClassBuilder<play_anim_on_ui_button>& c) {
    // This string, the op name below and the one given to invoke in Press must stay identical.
    c.callsLater({"removeButton"});
    c.field("Text", &play_anim_on_ui_button::Text)
        .field("ani", &play_anim_on_ui_button::ani)
        .field("yourcanvas", &play_anim_on_ui_button::yourcanvas)
        .op("Press", &play_anim_on_ui_button::Press)
        .op("removeButton", &play_anim_on_ui_button::removeButton);
}

void play_anim_on_ui_button::start() {
    setComponentEnabled(ani, false);
    setComponentEnabled(yourcanvas, true);
}

void play_anim_on_ui_button::Press() {
    setComponentEnabled(Text, true);
    setComponentEnabled(ani, true);
    invoke("removeButton", 1);
    setComponentEnabled(yourcanvas, true);
}

void play_anim_on_ui_button::removeButton() {
    // The button may already be gone: presses at 0 and 0.5 seconds schedule calls at 1 and 1.5,
    // and the second finds nothing to destroy.
    if (Button* b = Text.get()) world().destroy(*b);
}

}  // namespace mg
