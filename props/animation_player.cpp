/*
 * Looks up the animation once at start and plays it on each trigger entry, without examining the
 * collider.
 */
#include "props/animation_player.h"

#include "platform/anim/animation.h"

namespace mg {

void AnimationPlayer::reflect(ClassBuilder<AnimationPlayer>& c) {
    c.field("obj", &AnimationPlayer::obj).field("anim", &AnimationPlayer::anim);
}

void AnimationPlayer::start() {
    // Without obj, anim keeps whatever its field was given.
    if (const GameObject* o = obj.get()) anim = o->getComponent<Animation>();
}

void AnimationPlayer::onTriggerEnter(Collider&) { anim->play(); }

}  // namespace mg
