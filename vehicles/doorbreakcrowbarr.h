#pragma once
// doorbreakcrowbarr: prising a door open with a crowbar in many small blows. Walking into its trigger volume takes
// the player's controls away and shows the set-up (bar and hit button). Each blow (`smash`, the hit button) plays
// the player's hit and adds 0.05, with no cool-down; above 0.95 (the 19th blow) the set-up goes off, the door
// opens (animator trigger "open"), the controls come back and `sysobj` goes off.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"
#include "vehicles/damage_bar.h"

namespace mg {

class Collider;

class doorbreakcrowbarr : public Component {
public:
    static void reflect(ClassBuilder<doorbreakcrowbarr>& c);

    // One blow (the hit button).
    void smash();
    // Does nothing (the set-ups bind it).
    void stop() {}

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;
    void update() override;

    ObjectRef dumdoor;
    ObjectRef player;
    ObjectRef gm;  // carries the level's HUD_PopupManager
    ObjectRef chasecarsystem;
    ObjectRef sysobj;
    ObjectRef attackbtn;  // not switched
    Ref<Image> Mask;

private:
    Once missingMask_;
};

}  // namespace mg
