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
    agent->setDestination(goal->position());
}

void NM_MoveToDes::update() {
    const Vec3 v = agent->velocity();
    anim->setFloat("x", v.x);
    anim->setFloat("y", v.y);
}

}  // namespace mg
