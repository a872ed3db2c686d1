/*
 * Turns rams by the player's vehicle into bar damage and lets `update()` act on the result. A
 * trigger entry never ends the chase itself: the poll compares the fill with both lines, then
 * calls `stop()` and swaps the set-up for the goal.
 */
#include "vehicles/carchasesystem3.h"

#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

namespace mg {

void carchasesystem3::reflect(ClassBuilder<carchasesystem3>& c) {
    c.field("fire", &carchasesystem3::fire)
        .field("chasecarsystem", &carchasesystem3::chasecarsystem)
        .field("goal", &carchasesystem3::goal)
        .field("rb", &carchasesystem3::rb)
        .field("Mask", &carchasesystem3::Mask)
        .field("gm", &carchasesystem3::gm)
        .field("player", &carchasesystem3::player)
        .op("stop", &carchasesystem3::stop);
}

void carchasesystem3::stop() {
    rb->drag = 200;
    // A target driven by a navigation agent ignores its body's drag: the agent is held too.
    if (NavMeshAgent* agent = rb->getComponent<NavMeshAgent>()) agent->stop();
}

void carchasesystem3::onCreated() {
    setObjectActive(chasecarsystem, true);
    if (damageBarPresent(Mask, *this, missingMask_)) DamageBar(Mask).set(kDamageBarStart);
}

void carchasesystem3::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("PlayerVehicle")) return;
    debugLog("smash");
    // A ram in a 0.02 s frame adds 0.1502. The fourth leaves about 0.61 and the fifth about 0.76,
    // so the fire starts at the fifth.
    if (damageBarPresent(Mask, *this, missingMask_)) DamageBar(Mask).hit(kRamHit, world().deltaTime());
}

void carchasesystem3::update() {
    if (!damageBarPresent(Mask, *this, missingMask_)) return;
    // `bar` keeps a reference to the image, not a copy of the fill, so both tests below read the
    // current value.
    const DamageBar bar(Mask);
    if (bar.burning()) setObjectActive(fire, true);
    if (bar.beaten()) {
        debugLog("asdasd");
        stop();
        setObjectActive(goal, true);
        setObjectActive(chasecarsystem, false);
    }
}

}  // namespace mg
