#include "mission/nm_move_to_des.h"

#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"

namespace mg {

void NM_MoveToDes::reflect(ClassBuilder<NM_MoveToDes>& c) {
    c.field("goal", &NM_MoveToDes::goal).field("agent", &NM_MoveToDes::agent).field("anim", &NM_MoveToDes::anim);
}

void NM_MoveToDes::onCreated() {
    agent = getComponent<NavMeshAgent>();
    anim = getComponent<Animator>();
    if (enabled()) sendToGoal();
}

// A walker authored disabled (held back by startNavmesh until the level starts) sets out when first enabled.
void NM_MoveToDes::onEnable() {
    if (!sent_) sendToGoal();
}

void NM_MoveToDes::sendToGoal() {
    sent_ = true;
    agent->setDestination(goal->position());
}

void NM_MoveToDes::update() {
    const Vec3 v = agent->velocity();
    anim->setFloat("x", v.x);
    anim->setFloat("y", v.y);
}

}  // namespace mg
