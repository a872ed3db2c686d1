/*
 * Previews one of two characters without storing a choice or leaving the scene. Each operation
 * fires its own dummy's trigger, then sets both cameras and both buttons explicitly, so the result
 * does not depend on which character was shown before.
 */
#include "frontend/charcam.h"

#include "mission/progress.h"
#include "platform/anim/animator.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/store/current_settings.h"

namespace mg {

void charcam::reflect(ClassBuilder<charcam>& c) {
    c.field("boydummy", &charcam::boydummy)
        .field("girldummy", &charcam::girldummy)
        .field("boycam", &charcam::boycam)
        .field("girlcam", &charcam::girlcam)
        .field("boybtn", &charcam::boybtn)
        .field("girlbtn", &charcam::girlbtn)
        .op("camboy", &charcam::camboy)
        .op("camgirl", &charcam::camgirl);
}

namespace {
// An empty reference or an object without an Animator is skipped silently; the camera and button
// switches still follow.
void fireTrigger(const ObjectRef& dummy, std::string_view trigger) {
    if (const GameObject* o = dummy.get())
        if (Animator* animator = o->getComponent<Animator>()) animator->setTrigger(trigger);
}
}  // namespace

void charcam::camboy() {
    fireTrigger(boydummy, "boy");
    setObjectActive(boycam, true);
    setObjectActive(girlcam, false);
    setObjectActive(boybtn, true);
    setObjectActive(girlbtn, false);
}

void charcam::camgirl() {
    fireTrigger(girldummy, "girl");
    setObjectActive(boycam, false);
    setObjectActive(girlcam, true);
    setObjectActive(boybtn, false);
    setObjectActive(girlbtn, true);
}

}  // namespace mg
