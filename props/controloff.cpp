#include "props/controloff.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "mission/level_roles.h"
#include "props/prop_support.h"

namespace mg {

void controloff::reflect(ClassBuilder<controloff>&) {}

void controloff::start() { hideTouchControls(world()); }

// Hides again whatever was shown since the last frame; controls that are still hidden are left alone (hiding them
// again would only recentre a stick nobody can touch).
void controloff::update() {
    if (HUD_PopupManager* hud = currentHud(world()); hud && !hud->touchControlsHidden()) hud->onhideControl();
}

}  // namespace mg
