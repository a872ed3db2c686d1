/*
 * Opens a key door in two steps: the trigger offers the hand button while the key is shown, and
 * the press opens the door, uses up the key and reports the objective to the running level. Since
 * the press hides key1, walking in again offers nothing until the key is shown once more.
 */
#include "minigames/lockeddoor.h"

#include "mission/level_links.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace mg {

GameObject* liveInventoryItem(const ObjectRef& spear, const World& world) {
    GameObject* item = spear.get();
    // The world is compared too, so an item that is alive but belongs to another world counts as
    // absent.
    if (!item || &item->world() != &world) return nullptr;
    return item;
}

void lockeddoor::reflect(ClassBuilder<lockeddoor>& c) {
    c.field("doorToOpen", &lockeddoor::doorToOpen)
        .field("hand", &lockeddoor::hand)
        .field("keypanelbtn", &lockeddoor::keypanelbtn)
        .field("dooropensound", &lockeddoor::dooropensound)
        .field("key1", &lockeddoor::key1)
        .field("ObjectiveName", &lockeddoor::ObjectiveName)
        .field("spear", &lockeddoor::spear)
        .op("actionbtndoor", &lockeddoor::actionbtndoor)
        .op("doorsound", &lockeddoor::doorsound);
}

void lockeddoor::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player") && key1->activeInHierarchy()) hand->gameObject().setActive(true);
}

void lockeddoor::actionbtndoor() {
    if (GameObject* item = liveInventoryItem(spear, world())) item->setActive(true);
    animatorOn(doorToOpen).setTrigger("close");
    hand->gameObject().setActive(false);
    // Runs on by itself: the key is spent and the objective completed without waiting for the
    // sound's 5 seconds.
    startRoutine(doorsound());
    keypanelbtn->setInteractable(false);
    key1->setActive(false);
    LevelManager* level = currentLevelManager(world());
    if (!level) throw MissingReference("the running level's LevelManager");
    level->TaskCompleted(ObjectiveName);
}

Routine lockeddoor::doorsound() {
    dooropensound->setActive(true);
    co_await waitSeconds(5);
    dooropensound->setActive(false);
}

}  // namespace mg
