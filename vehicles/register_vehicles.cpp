/*
 * Hands the registry one callback that registers the behaviour classes of this module, grouped by
 * the part they play. A class takes part through two entries that must go together: the include of
 * its header above and an `MG_REGISTER` line inside the callback. The groups are for the reader
 * only, as each line passes just the registry and the type.
 */
#include "vehicles/register_vehicles.h"

#include "platform/core/registry.h"
#include "vehicles/atmdraw.h"
#include "vehicles/ballcol.h"
#include "vehicles/ballmove.h"
#include "vehicles/ballroll.h"
#include "vehicles/balon.h"
#include "vehicles/bannafall.h"
#include "vehicles/birthdayblast.h"
#include "vehicles/bloodbowldrop.h"
#include "vehicles/car_lights.h"
#include "vehicles/carchase.h"
#include "vehicles/carchasehealth.h"
#include "vehicles/carchasesystem3.h"
#include "vehicles/cardooropen.h"
#include "vehicles/cardrag.h"
#include "vehicles/carhealthcom.h"
#include "vehicles/carstop.h"
#include "vehicles/catchplayer.h"
#include "vehicles/charchaseactive.h"
#include "vehicles/collisionchase.h"
#include "vehicles/doorbreakcrowbarr.h"
#include "vehicles/driver.h"
#include "vehicles/giftopeninmg.h"
#include "vehicles/goalcompl.h"
#include "vehicles/kap.h"
#include "vehicles/lvl3scr.h"
#include "vehicles/lvl4scr.h"
#include "vehicles/lvl6scr.h"
#include "vehicles/lvl7scr.h"
#include "vehicles/race_destination.h"
#include "vehicles/rigi.h"
#include "vehicles/rigizero.h"
#include "vehicles/setoff.h"
#include "vehicles/slip.h"
#include "vehicles/spider.h"
#include "vehicles/steal.h"
#include "vehicles/stop_kids.h"
#include "vehicles/trap.h"
#include "vehicles/truckload.h"
#include "vehicles/tyrebrust.h"
#include "vehicles/wheel_rotation.h"

namespace mg {

void registerVehiclesTypes() {
    // There is no guard against a second call here, so registering only once rests with
    // `registerModule`, which gets the fixed name "vehicles". The callback captures nothing and
    // works on the registry it is handed.
    Registry::global().registerModule("vehicles", [](Registry& r) {
        // Damage bars: rams, smashes, door breaks
        MG_REGISTER(r, carchasesystem3);
        MG_REGISTER(r, carchasehealth);
        MG_REGISTER(r, carhealthcom);
        MG_REGISTER(r, doorbreakcrowbarr);
        MG_REGISTER(r, carchase);
        // Chases
        MG_REGISTER(r, catchplayer);
        MG_REGISTER(r, collisionchase);
        // The macro takes the C++ type, whose spelling can differ from that of its header, here
        // charchaseactive.h.
        MG_REGISTER(r, CHARCHASEactive);
        MG_REGISTER(r, RaceDestination);
        // Driving aids and zones
        MG_REGISTER(r, driver);
        MG_REGISTER(r, cardooropen);
        MG_REGISTER(r, carstop);
        MG_REGISTER(r, rigi);
        // Clears the drag at once, where `rigi` first sets it and clears it after a wait.
        MG_REGISTER(r, rigizero);
        MG_REGISTER(r, cardrag);
        // Listed with the driving zones, though a crate entering it also opens the level-fail
        // popup.
        MG_REGISTER(r, truckload);
        MG_REGISTER(r, tyrebrust);
        // Also answers to a player on foot, not just to the car.
        MG_REGISTER(r, goalcompl);
        MG_REGISTER(r, WheelRotation);
        MG_REGISTER(r, CarLights);
        // Action episodes
        MG_REGISTER(r, birthdayblast);
        MG_REGISTER(r, spider);
        MG_REGISTER(r, giftopeninmg);
        MG_REGISTER(r, atmdraw);
        MG_REGISTER(r, steal);
        MG_REGISTER(r, trap);
        MG_REGISTER(r, ballcol);
        MG_REGISTER(r, ballroll);
        MG_REGISTER(r, ballmove);
        MG_REGISTER(r, bannafall);
        MG_REGISTER(r, balon);
        MG_REGISTER(r, slip);
        MG_REGISTER(r, setoff);
        MG_REGISTER(r, stop_kids);
        MG_REGISTER(r, Kap);
        MG_REGISTER(r, bloodbowldrop);
        // Level scripts and the dance game
        MG_REGISTER(r, Lvl3scr);
        MG_REGISTER(r, Lvl4scr);
        // The one level script here that waits for a trigger entry; the other three start their
        // timers when created.
        MG_REGISTER(r, Lvl6scr);
        MG_REGISTER(r, Lvl7scr);
    });
}

}  // namespace mg
