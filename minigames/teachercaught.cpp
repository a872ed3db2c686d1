/*
 * Sorts the player each frame into caught, chased or neither; the first case that fits ends the
 * frame, and no player at all means patrolling. Every case sets Sound1 and sound2 to opposite
 * states. A catch sets the inherited flag `a`, which makes each later update() return at once, so
 * nothing here starts a second freeze routine.
 */
#include "minigames/teachercaught.h"

#include "mission/progress.h"
#include "mission/game_manager.h"
#include "mission/level_roles.h"
#include "platform/core/object_switches.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/store/current_settings.h"

namespace mg {

int teacherChaseDistance(int level) { return level == 4 ? 7 : 5; }

void teachercaught::reflect(ClassBuilder<teachercaught>& c) {
    reflectPatrol(c);
    c.field("playe", &teachercaught::playe)
        .field("Sound1", &teachercaught::Sound1)
        .field("sound2", &teachercaught::sound2)
        .op("timescale0", &teachercaught::timescale0);
}

void teachercaught::onCreated() { takeParts(); }

void teachercaught::update() {
    if (a) return;
    level = settings::getInt(world(), store_keys::SelectedLevel);
    x = teacherChaseDistance(level);
    const GameObject* p = player();
    if (p) {
        const Vec3 here = gameObject().position();
        const Vec3 there = p->position();
        const double facing = facingAway(here, there, p->forward());
        const float dist = distance(here, there);
        if (facing > kFacingAway && dist < kCatchDistance) {
            catchPlayer(*p);
            return;
        }
        // Both distance tests are strict, so at exactly 2 she neither catches nor chases. At
        // distance 6 she chases in level 4 (6 < 7) and patrols elsewhere. The heights are added,
        // not compared: 1 + 1.5 = 2.5 passes, 2 + 1.5 = 3.5 does not.
        if (dist < static_cast<float>(x) && dist > kCatchDistance && facing > kFacingAway &&
            here.y + there.y < kHeightSumBelow) {
            moveTowards(*p);
            turnTowards(*p);
            setObjectActive(Sound1, false);
            setObjectActive(sound2, true);
            showWalk();
            return;
        }
    }
    setObjectActive(Sound1, true);
    setObjectActive(sound2, false);
    patrol();
    showWalk();
}

void teachercaught::catchPlayer(const GameObject& p) {
    a = true;  // first, so that a missing outcome controller cannot make the catch repeat every frame
    if (Animator* an = anim.get()) an->setTrigger("talk");
    turnTowards(p);
    if (GameManager* gm = currentGameManager(world())) gm->onFail();
    setObjectActive(fAILSOUND, false);
    startRoutine(timescale0());
    setObjectActive(Sound1, true);
    setObjectActive(sound2, false);
    // The flag only stops update(); the agent is a component of its own and has to be switched off
    // separately.
    setComponentEnabled(agent, false);
}

Routine teachercaught::timescale0() {
    co_await waitSeconds(kFreezeAfter);
    world().setTimeScale(0);
}

}  // namespace mg
