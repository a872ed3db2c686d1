#include "minigames/register_minigames.h"

#include "minigames/btnjog.h"
#include "minigames/canonactivation.h"
#include "minigames/canonfire.h"
#include "minigames/cannoncontrols.h"
#include "minigames/cannonmovement.h"
#include "minigames/force_pt.h"
#include "minigames/gymcontrols.h"
#include "minigames/gymcontrols2.h"
#include "minigames/gymcontrols3.h"
#include "minigames/gymcontrols4.h"
#include "minigames/gymcontrolsnew.h"
#include "minigames/gyn.h"
#include "minigames/joging.h"
#include "minigames/tapcontrols.h"
#include "minigames/yogamoves.h"
#include "platform/core/registry.h"

namespace mg {

void registerMinigamesTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::global();
    // Gym workout
    r.add<gymcontrols>("gymcontrols");
    r.add<gymcontrols2>("gymcontrols2");
    r.add<gymcontrols3>("gymcontrols3");
    r.add<gymcontrols4>("gymcontrols4");
    r.add<gymcontrolsnew>("gymcontrolsnew");
    r.add<gyn>("gyn");
    r.add<forcePT>("forcePT");
    r.add<joging>("joging");
    r.add<btnjog>("btnjog");
    // Yoga poses
    r.add<yogamoves>("yogamoves");
    // Tap challenge
    r.add<tapcontrols>("tapcontrols");
    // Cannon
    r.add<canonactivation>("canonactivation");
    r.add<cannoncontrols>("cannoncontrols");
    r.add<canonfire>("canonfire");
    r.add<cannonmovement>("cannonmovement");
}

}  // namespace mg
