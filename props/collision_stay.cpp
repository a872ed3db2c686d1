/*
 * Remembers when a contact began and lets contactBeepDue decide each frame whether to start the
 * beep again.
 */
#include "props/collision_stay.h"

namespace mg {

void CollisionStay::reflect(ClassBuilder<CollisionStay>& c) {
    c.field("beep", &CollisionStay::beep).field("StartTime", &CollisionStay::StartTime).field("CollidCheck", &CollisionStay::CollidCheck);
}

void CollisionStay::onCollisionEnter(const Collision&) {
    CollidCheck = true;
    StartTime = static_cast<float>(world().time().time);
}

void CollisionStay::onCollisionExit(const Collision&) { CollidCheck = false; }

void CollisionStay::update() {
    const AudioSource* b = beep.get();
    // The threshold is inclusive: a contact begun at 12.0 is due from 13.0, and a beep still
    // playing is not restarted.
    if (!b || !contactBeepDue(CollidCheck, world().time().time, StartTime, 1.0f, true, b->isPlaying())) return;
    beep->play();
}

}  // namespace mg
