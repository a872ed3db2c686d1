#include "vehicles/stop_kids.h"

#include "mission/nm_move_to_des.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

namespace mg {

void stop_kids::reflect(ClassBuilder<stop_kids>&) {}

void stop_kids::onTriggerEnter(Collider& other) {
    GameObject& walker = other.gameObject();
    if (!walker.compareTag("ped")) return;
    if (NM_MoveToDes* mover = walker.getComponent<NM_MoveToDes>()) mover->setEnabled(false);
    // The walker only sends the agent off; without halting the agent the character would slide on, standing.
    if (NavMeshAgent* agent = walker.getComponent<NavMeshAgent>()) agent->stop();
    if (Animator* a = walker.getComponentInChildren<Animator>()) a->play("HumanoidIdle");
}

}  // namespace mg
