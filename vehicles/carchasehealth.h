#pragma once
// carchasehealth: smashing a car on foot. Walking into its trigger volume takes the player's controls away and
// shows the smash set-up (bar and attack button). Each attack (`smash`, the attack button) plays the player's
// attack, adds 0.5 to the bar and hides the button for a second, so two attacks are at least a second apart.
// Above 0.7 the car burns; above 0.95 it is beaten: the set-up and `sysobj` go off and the controls come back.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"
#include "vehicles/damage_bar.h"

namespace mg {

class Collider;

class carchasehealth : public Component {
public:
    static void reflect(ClassBuilder<carchasehealth>& c);

    // One attack (the attack button).
    void smash();
    // Does nothing (the set-ups bind it).
    void stop() {}
    // Shows the attack button again a second after an attack.
    Routine waitattack();

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;
    void update() override;

    ObjectRef gm;  // carries the level's HUD_PopupManager
    ObjectRef player;
    ObjectRef fire;
    ObjectRef chasecarsystem;
    ObjectRef sysobj;
    ObjectRef attackbtn;
    Ref<Image> Mask;

private:
    Once missingMask_;
};

}  // namespace mg
