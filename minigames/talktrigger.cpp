/*
 * Lets only colliders tagged "Player" set off the animation; anything else entering the volume is
 * ignored.
 */
#include "minigames/talktrigger.h"

#include "mission/level_links.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace mg {

void talktrigger::reflect(ClassBuilder<talktrigger>& c) { c.field("dummy", &talktrigger::dummy); }

void talktrigger::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) animatorOn(dummy).setTrigger("talk");
}

}  // namespace mg
