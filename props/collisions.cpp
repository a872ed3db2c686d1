/*
 * Plays the crash and stamps the time on contact, then asks contactBeepDue each frame whether the
 * beep should start again.
 */
#include "props/collisions.h"

#include "mission/level_links.h"
#include "props/prop_support.h"

namespace mg {

void Collisions::reflect(ClassBuilder<Collisions>& c) {
    c.field("crash", &Collisions::crash).field("beep", &Collisions::beep).field("collided", &Collisions::collided).field("timer", &Collisions::timer);
}

void Collisions::onCollisionEnter(const Collision&) {
    props::play(crash);
    collided = true;
    timer = static_cast<float>(world().time().time);
}

void Collisions::onCollisionExit(const Collision&) { collided = false; }

void Collisions::update() {
    const AudioSource* b = beep.get();
    // The threshold is exclusive: a contact begun at 5.0 is quiet at 5.5 and beeps at 6.0.
    if (!b || !contactBeepDue(collided, world().time().time, timer, 0.8f, false, b->isPlaying())) return;
    beep->play();
}

}  // namespace mg
