/*
 * Places the marker at start, then steps toward it each frame, at most 0.04 units in a 0.02 second
 * frame.
 */
#include "props/elevator.h"

#include "mission/level_links.h"
#include "platform/core/world.h"
#include "props/prop_support.h"

namespace mg {

void elevator::reflect(ClassBuilder<elevator>& c) { c.field("uppos", &elevator::uppos); }

void elevator::start() {
    // The marker is made a sibling, not a child, so it does not travel with the elevator.
    if (!uppos) uppos = world().createObject(gameObject().name() + " destination", gameObject().parent());
    uppos->setPosition(kElevatorDestination);
}

void elevator::update() {
    if (missing_.missing(*this, uppos.alive(), "uppos")) return;
    GameObject& self = gameObject();
    self.setPosition(props::moveTowards(self.position(), uppos->position(), 2.0f * world().deltaTime()));
}

}  // namespace mg
