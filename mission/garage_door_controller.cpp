/*
 * Turns trigger events into the door animator's "door" value, after inRightMode() has matched the
 * collider's tag with the player's current mode. Colliders that do not match leave the door as it
 * is.
 */
#include "mission/garage_door_controller.h"

#include "mission/level_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace mg {

void GarageDoorController::reflect(ClassBuilder<GarageDoorController>& c) {
    c.field("GarageDoor", &GarageDoorController::GarageDoor)
        .field("anim", &GarageDoorController::anim)
        .field("LM", &GarageDoorController::LM);
}

void GarageDoorController::onCreated() {
    if (const GameObject* door = GarageDoor.get()) anim = door->getComponent<Animator>();
    LM = LevelManager::findByTag(world(), "LevelManager");
}

bool GarageDoorController::inRightMode(const Collider& other) {
    // Tried again when creation found no level manager or the reference has since become empty.
    if (!LM) LM = LevelManager::findByTag(world(), "LevelManager");
    const PlayerState state = LM->getPlayerState();
    const GameObject& o = other.gameObject();
    return (o.compareTag("Player") && state == PlayerState::onFoot) ||
           (o.compareTag("PlayerVehicle") && state == PlayerState::onRide);
}

void GarageDoorController::onTriggerEnter(Collider& other) {
    if (!inRightMode(other) || anim->getInteger("door") == 1) return;
    anim->setInteger("door", 1);
    debugLog("enter");
}

// Unlike entering, staying does not depend on a fresh contact: a player who changes mode inside
// the trigger, say by stepping out of the car, opens the door from here.
void GarageDoorController::onTriggerStay(Collider& other) {
    if (!inRightMode(other)) return;
    anim->setInteger("door", 1);
    debugLog("stay");
}

void GarageDoorController::onTriggerExit(Collider& other) {
    if (!inRightMode(other) || anim->getInteger("door") == 0) return;
    anim->setInteger("door", 0);
    debugLog("exit");
}

}  // namespace mg
