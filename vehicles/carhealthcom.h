#pragma once
// carhealthcom: breaking a door. Walking into its trigger volume shows the door-break set-up (bar and hit button)
// and takes the player's controls away. Each hit (`smashdoor`, the hit button) plays the player's hit and adds
// 0.15 to the bar, with no cool-down; above 0.95 the door opens (animator trigger "open"), the set-up and
// `doorbreakobj` go off and the controls come back. Seven hits break it.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"
#include "vehicles/damage_bar.h"

namespace mg {

class Collider;

class carhealthcom : public Component {
public:
    static void reflect(ClassBuilder<carhealthcom>& c);

    // One hit (the hit button).
    void smashdoor();

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;
    void update() override;

    ObjectRef gm;  // carries the level's HUD_PopupManager
    ObjectRef doorbreakobj;
    ObjectRef player;
    ObjectRef doorbreaksystem;
    Ref<Image> Mask;
    ObjectRef dummdoor;

private:
    Once missingMask_;
};

}  // namespace mg
