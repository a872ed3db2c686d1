#pragma once
// GarageDoorController: a garage door that opens for the player in the right mode: on foot while the level says
// the player walks, in the car while it says the player drives. The door's animator integer "door" is 1 open, 0
// closed; entering and staying open it, leaving closes it.
#include "platform/core/component.h"

namespace mg {

class Animator;
class Collider;
class LevelManager;

class GarageDoorController : public Component {
public:
    static void reflect(ClassBuilder<GarageDoorController>& c);

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    ObjectRef GarageDoor;  // carries the animator with the integer "door"

private:
    // The player on foot while the state is onFoot, or the car while it is onRide.
    bool inRightMode(const Collider& other);

    Ref<Animator> anim;
    Ref<LevelManager> LM;
};

}  // namespace mg
