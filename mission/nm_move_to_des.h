#pragma once
// NM_MoveToDes: a character that walks to `goal` on the navigation mesh, sent once: when it is created, or, authored
// disabled, when it is first enabled. Every frame
// its animator floats "x" and "y" take the x and y of the agent's world velocity (y is the vertical speed: the
// walk blend reads what the authored controllers were made for).
#include "platform/core/component.h"

namespace mg {

class Animator;
class NavMeshAgent;

class NM_MoveToDes : public Component {
public:
    static void reflect(ClassBuilder<NM_MoveToDes>& c);

    void onCreated() override;
    void onEnable() override;
    void update() override;

    ObjectRef goal;

private:
    void sendToGoal();

    Ref<NavMeshAgent> agent;
    Ref<Animator> anim;
    bool sent_ = false;
};

}  // namespace mg
