#pragma once
// giftopeninmg: the gift. Walking into the trigger volume opens the gift panel `system` and takes the controls
// away; the open button lifts the lid and the box sides (animator trigger "open" on `dummy` and `dummy2`) and
// shows what was inside (`dummy3`). The controls stay hidden here: the scene binds the open button to give them
// back as well.
#include "platform/core/component.h"

namespace mg {

class Collider;

class giftopeninmg : public Component {
public:
    static void reflect(ClassBuilder<giftopeninmg>& c);

    void giftopen();

    void onTriggerEnter(Collider& other) override;

    ObjectRef dummy;
    ObjectRef dummy2;
    ObjectRef dummy3;
    ObjectRef system;
    ObjectRef trigobj;
    ObjectRef gm;  // carries the level's HUD_PopupManager
};

}  // namespace mg
