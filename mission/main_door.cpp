/*
 * The trigger handlers set the door's animator integer, on entry at once and on exit through a
 * delayed routine. Both use the animator that onCreated() looks up.
 */
#include "mission/main_door.h"

#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace mg {

void MainDoor::reflect(ClassBuilder<MainDoor>& c) {
    c.field("MainDoorAnim", &MainDoor::MainDoorAnim).field("value", &MainDoor::value).op("closeLater", &MainDoor::closeLater);
}

// This lookup replaces any value loaded through the reflected field.
void MainDoor::onCreated() { MainDoorAnim = getComponentInParent<Animator>(); }

void MainDoor::onTriggerEnter(Collider&) { MainDoorAnim->setInteger("MainDoor", value); }

void MainDoor::onTriggerExit(Collider&) { startRoutine(closeLater()); }

Routine MainDoor::closeLater() {
    co_await waitSeconds(3);
    MainDoorAnim->setInteger("MainDoor", 0);
}

}  // namespace mg
