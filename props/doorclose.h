#pragma once
// doorclose: a door the player closes with an action button. Walking in (tagged "Player") shows the button,
// walking out hides it; the button fires "close" on the door and lets the door sound play for 5 seconds.
#include "platform/core/component.h"

namespace mg {

class Animator;
class Button;
class Collider;

class doorclose : public Component {
public:
    static void reflect(ClassBuilder<doorclose>& c);

    void actionbtndoor();
    // The door sound's object on, 5 seconds, off. A second press starts a second routine; each switches off.
    Routine doorsound();

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    Ref<Animator> doorToOpen;
    Ref<Button> hand;
    ObjectRef dooropensound;
};

}  // namespace mg
