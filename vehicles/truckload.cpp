/*
 * On a tagged entry, finds the level's HUD through the world rather than a scene field, swaps it
 * for the fail popup and brakes the car.
 */
#include "vehicles/truckload.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "mission/level_roles.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "vehicles/car_drag.h"

namespace mg {

void truckload::reflect(ClassBuilder<truckload>& c) { c.field("car", &truckload::car); }

void truckload::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("crate")) return;
    HUD_PopupManager* hud = currentHud(world());
    // Thrown before anything has changed, so without a HUD the car is not braked either.
    if (!hud) throw MissingReference("the level's HUD_PopupManager");
    hud->onHideHUD();
    setObjectActive(hud->LevelFailPopup, true);
    setComponentEnabled(hud->PopCanvas, true);
    setCarDrag(car, 10, *this);
}

}  // namespace mg
