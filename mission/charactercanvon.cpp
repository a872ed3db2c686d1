/*
 * Two handlers that undo each other: one hides the HUD parts, shows the panel and stops time, the
 * other reverses this. They share one remembered flag, the timer's visibility, because the timer
 * may have been hidden already before the shop opened.
 */
#include "mission/charactercanvon.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "mission/progress.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/store/current_settings.h"

namespace mg {

void charactercanvon::reflect(ClassBuilder<charactercanvon>& c) {
    c.field("panel", &charactercanvon::panel)
        .field("popoupcanv", &charactercanvon::popoupcanv)
        .field("timee", &charactercanvon::timee)
        .field("pausebtn", &charactercanvon::pausebtn)
        .field("taskk", &charactercanvon::taskk)
        .field("myshopbtn", &charactercanvon::myshopbtn)
        .field("coinimage", &charactercanvon::coinimage)
        .op("shopbtn", &charactercanvon::shopbtn)
        .op("slectbtnfn", &charactercanvon::slectbtnfn);
}

void charactercanvon::shopbtn() {
    // Must be read before the loop below hides the timer, or it would be recorded as hidden.
    if (const GameObject* timer = timee.get()) timerWasShown_ = timer->activeSelf();
    for (const ObjectRef* o : {&coinimage, &myshopbtn, &timee, &taskk, &pausebtn}) setObjectActive(*o, false);
    if (HUD_PopupManager* hud = currentHud(world())) hud->onhideControl();
    setObjectActive(panel, true);
    setObjectActive(popoupcanv, false);
    world().setTimeScale(0);
}

void charactercanvon::slectbtnfn() {
    // The timer is left out of this list, since it comes back only if the flag says so.
    for (const ObjectRef* o : {&coinimage, &myshopbtn, &taskk, &pausebtn}) setObjectActive(*o, true);
    if (timerWasShown_) setObjectActive(timee, true);
    timerWasShown_ = false;
    if (HUD_PopupManager* hud = currentHud(world())) hud->onshowcontrol();
    setObjectActive(panel, false);
    setObjectActive(popoupcanv, true);
    // Time goes back to 1 outright, not to an earlier scale.
    world().setTimeScale(1);
}

}  // namespace mg
