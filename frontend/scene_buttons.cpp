/*
 * Small scene components driven by clicks or the escape key: they load a scene, request a quit or
 * hide a panel, and share no state with each other.
 */
#include "frontend/scene_buttons.h"

#include "frontend/app_quit.h"
#include "platform/core/world.h"

namespace mg {

void MenuButton::reflect(ClassBuilder<MenuButton>& c) {
    c.field("SceneName", &MenuButton::SceneName).op("ButtonClick", &MenuButton::ButtonClick);
}

void MenuButton::ButtonClick() { world().loadScene(SceneName); }

void MenuButton::update() {
    const InputState& input = world().input();
    // Arms on a released key or on a press that starts this frame; a hold carried over from the
    // previous scene does neither.
    if (!input.getKey("escape") || input.getKeyDown("escape")) armed_ = true;
    if (armed_ && input.getKey("escape")) requestQuit();
}

void SceneExit::update() {
    // Reacts to the press and not to the hold, so one long press asks for the scene once.
    if (world().input().getKeyDown("escape")) world().loadScene("SchoolSceneMenu");
}

void skipbutton::reflect(ClassBuilder<skipbutton>& c) {
    c.field("dialogskip", &skipbutton::dialogskip).op("btnskip", &skipbutton::btnskip);
}

void skipbutton::btnskip() {
    if (GameObject* panel = dialogskip.get()) panel->setActive(false);
}

}  // namespace mg
