#pragma once
// kneehurt: a trap set on the floor. Whoever is tagged "enemy" and steps into its trigger volume is hurt (the
// animator trigger "hurt"), the controls go away, the trap springs with its sound and its camera comes on, and
// the level is won 3 seconds later. Other colliders are ignored.
#include "platform/core/component.h"

namespace mg {

class AudioSource;

class kneehurt : public Component {
public:
    static void reflect(ClassBuilder<kneehurt>& c);

    static constexpr float kWinAfter = 3;

    Routine kneetrap();

    void onTriggerEnter(Collider& other) override;

    ObjectRef aiplayer;  // the person caught, with an animator
    ObjectRef trap;      // the trap as set
    ObjectRef trap2;     // the sprung trap
    ObjectRef hurtcam;
    ObjectRef gm;  // carries the level's HUD_PopupManager and GameManager
    Ref<AudioSource> audioclip;  // the trap sound
};

}  // namespace mg
