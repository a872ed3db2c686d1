#pragma once
// spider: the spider scare. Walking into the trigger volume takes the controls away and opens the prank panel
// with its close-up camera; the prank button scares `playerai` (animator trigger "scare"), cuts to the second
// camera with the scream `audioclip`, and the level is won 3 seconds after the press.
#include "platform/core/component.h"

namespace mg {

class AudioSource;
class Collider;

class spider : public Component {
public:
    static void reflect(ClassBuilder<spider>& c);

    void vlast();
    Routine spiderscare();

    void onTriggerEnter(Collider& other) override;

    ObjectRef playerai;
    ObjectRef gm;  // carries the level's GameManager and HUD_PopupManager
    ObjectRef birthcanvas;
    ObjectRef bircam;
    ObjectRef btn;
    ObjectRef bircam2;
    Ref<AudioSource> audioclip;
};

}  // namespace mg
