/*
 * Switches linked objects between two arrangements: onTriggerEnter shows the panel and hides three
 * displays, and the exit operation reverses those four switches. No state is kept here, so a
 * repeated entry sets the same active states again.
 */
#include "props/asiignmentpointtrig.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "props/prop_support.h"

namespace mg {

void asiignmentpointtrig::reflect(ClassBuilder<asiignmentpointtrig>& c) {
    c.field("signment", &asiignmentpointtrig::signment)
        .field("nav", &asiignmentpointtrig::nav)
        .field("task", &asiignmentpointtrig::task)
        .field("time", &asiignmentpointtrig::time)
        .field("assigncube", &asiignmentpointtrig::assigncube)
        .field("gm", &asiignmentpointtrig::gm)
        .op("exit", &asiignmentpointtrig::exit);
}

void asiignmentpointtrig::onTriggerEnter(Collider&) {
    setObjectActive(signment, true);
    hudOn(gm).onhideControl();
    setObjectActive(nav, false);
    setObjectActive(task, false);
    setObjectActive(time, false);
}

void asiignmentpointtrig::exit() {
    setObjectActive(signment, false);
    setObjectActive(nav, true);
    setObjectActive(task, true);
    setObjectActive(time, true);
    // Has no counterpart in onTriggerEnter: entering the zone again does not bring assigncube
    // back.
    setObjectActive(assigncube, false);
}

}  // namespace mg
