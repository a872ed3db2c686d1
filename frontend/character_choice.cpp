/*
 * Handles the selection screen through three independent components whose operations are
 * registered by name. assignchar writes the choice to the settings before it asks for the
 * level-select scene. charswap flips two models and asks for the same scene, but stores nothing.
 * charcam stays on the screen and switches camera and button in pairs, so one character's set is
 * on while the other's is off.
 */
#include "frontend/character_choice.h"

#include "mission/object_switches.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/store/current_settings.h"

namespace mg {

void assignchar::reflect(ClassBuilder<assignchar>& c) { c.op("SetCharacter", &assignchar::SetCharacter); }

void assignchar::SetCharacter(int key) {
    settings::setInt("char", key);
    world().loadScene("levelselecion");
}

void charswap::reflect(ClassBuilder<charswap>& c) {
    c.field("pl1", &charswap::pl1).field("pl2", &charswap::pl2).op("p1", &charswap::p1).op("p2", &charswap::p2);
}

void charswap::p1() {
    setObjectActive(pl1, true);
    setObjectActive(pl2, false);
    world().loadScene("levelselecion");
}

void charswap::p2() {
    setObjectActive(pl1, false);
    setObjectActive(pl2, true);
    world().loadScene("levelselecion");
}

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
// Does nothing when the reference is empty or its object has no Animator, so a preview still
// switches camera and button without one.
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
