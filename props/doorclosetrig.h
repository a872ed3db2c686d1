#pragma once
// doorclosetrig: a zone that offers the player a button to shut a door. The player walking in shows the button
// and takes the touch controls away; anything leaving hides the button. The button closes the door, switches
// the zone off for good, gives the controls back and plays the door's sound.
#include "platform/core/component.h"

namespace mg {

class Animator;
class AudioSource;
class Collider;

class doorclosetrig : public Component {
public:
    static void reflect(ClassBuilder<doorclosetrig>& c);

    void shudoor();

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    Ref<Animator> dumdoor;
    ObjectRef btndoor;
    ObjectRef shutdoortrig;
    Ref<AudioSource> audioclip;
    ObjectRef gm;  // carries the level's HUD_PopupManager
};

}  // namespace mg
