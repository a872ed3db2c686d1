/*
 * Opens a keyless door and then a bed: the trigger decides whether the hand button shows, and its
 * press runs one routine that does the rest in order.
 */
#include "minigames/morduedoor.h"

#include "mission/level_links.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace mg {

void morduedoor::reflect(ClassBuilder<morduedoor>& c) {
    c.field("doorToOpen", &morduedoor::doorToOpen)
        .field("morguebed", &morduedoor::morguebed)
        .field("hand", &morduedoor::hand)
        .field("dooropensound", &morduedoor::dooropensound)
        .op("actionbtndoor", &morduedoor::actionbtndoor)
        .op("mordueedoor", &morduedoor::mordueedoor);
}

void morduedoor::onTriggerEnter(Collider& other) { hand->gameObject().setActive(other.gameObject().compareTag("Player")); }

void morduedoor::actionbtndoor() { startRoutine(mordueedoor()); }

Routine morduedoor::mordueedoor() {
    // Hidden before the wait, so the button cannot be pressed again until the player enters the
    // volume once more.
    hand->gameObject().setActive(false);
    animatorOn(doorToOpen).setTrigger("close");
    dooropensound->setActive(true);
    co_await waitSeconds(5);
    dooropensound->setActive(false);
    animatorOn(morguebed).setTrigger("close");
}

}  // namespace mg
