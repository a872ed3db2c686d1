#pragma once
// cannoncontrols: on the cannon set-up. When the set-up is created it takes the player's controls away; the aim
// button opens the cannon panel and camera; left and right turn the cannon through its animator.
#include "platform/core/component.h"

namespace mg {

class cannoncontrols : public Component {
public:
    static void reflect(ClassBuilder<cannoncontrols>& c);

    void canoncanvas();
    void left();
    void right();

    void onCreated() override;

    ObjectRef gm;  // carries the level's HUD_PopupManager
    ObjectRef vc;
    ObjectRef water;  // not switched here
    ObjectRef watercanvas;
    ObjectRef canon;
    ObjectRef cannoncam;
};

}  // namespace mg
