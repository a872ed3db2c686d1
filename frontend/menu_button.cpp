/*
 * Each frame the escape key is polled and, once the button is armed, a held key becomes a quit
 * request; a click loads the configured scene instead.
 */
#include "frontend/menu_button.h"

#include "mission/progress.h"
#include "platform/core/app_quit.h"
#include "platform/core/world.h"

namespace mg {

void MenuButton::reflect(ClassBuilder<MenuButton>& c) {
    c.field("SceneName", &MenuButton::SceneName).op("ButtonClick", &MenuButton::ButtonClick);
}

void MenuButton::ButtonClick() { world().loadScene(SceneName); }

void MenuButton::update() {
    const InputState& input = world().input();
    // A press that begins in this very frame also arms the button, so it can quit without waiting
    // for a release.
    if (!input.getKey("escape") || input.getKeyDown("escape")) armed_ = true;
    if (armed_ && input.getKey("escape")) requestQuit(world());
}

}  // namespace mg
