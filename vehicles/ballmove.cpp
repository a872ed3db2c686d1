/*
 * Mirrors the player's presence in the volume into an animator bool, set on entry and cleared on
 * exit.
 */
#include "vehicles/ballmove.h"

#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace mg {
namespace {

// The animator belongs to the referenced object, not to the collider that entered; without either,
// nothing changes.
void setPushing(const ObjectRef& player, bool pushing) {
    if (const GameObject* o = player.get())
        if (Animator* a = o->getComponent<Animator>()) a->setBool("pushball", pushing);
}

}  // namespace

void ballmove::reflect(ClassBuilder<ballmove>& c) { c.field("myplayer", &ballmove::myplayer); }

void ballmove::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) setPushing(myplayer, true);
}

void ballmove::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) setPushing(myplayer, false);
}

}  // namespace mg
