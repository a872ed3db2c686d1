#pragma once
// MainDoor: a door that opens for anything entering its volume and closes 3 seconds after something leaves it.
// It drives the animator integer "MainDoor" of the animator on its own object or the nearest parent with one.
// Each leave closes the door 3 seconds later, even while something else still stands inside.
#include "platform/core/component.h"

namespace mg {

class Animator;
class Collider;

class MainDoor : public Component {
public:
    static void reflect(ClassBuilder<MainDoor>& c);

    // Waits 3 seconds, then closes the door ("MainDoor" <- 0).
    Routine closeLater();

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    int value = 0;  // "MainDoor" while open

private:
    Ref<Animator> MainDoorAnim;
};

}  // namespace mg
