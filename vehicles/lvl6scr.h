#pragma once
// Lvl6scr: a way out of the burning house. The player reaching the trigger volume wins the level through the
// right door (`go` set in the scene) and loses it through a wrong one; every entry reports again.
#include "platform/core/component.h"

namespace mg {

class Collider;

class Lvl6scr : public Component {
public:
    static void reflect(ClassBuilder<Lvl6scr>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef gamemanager;  // carries the level's GameManager
    bool go = false;
};

}  // namespace mg
