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
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::global();
    // Damage bars: rams, smashes, door breaks
    r.add<carchasesystem3>("carchasesystem3");
    r.add<carchasehealth>("carchasehealth");
    r.add<carhealthcom>("carhealthcom");
    r.add<doorbreakcrowbarr>("doorbreakcrowbarr");
    r.add<carchase>("carchase");
    // Chases
    r.add<catchplayer>("catchplayer");
    r.add<collisionchase>("collisionchase");
    r.add<CHARCHASEactive>("CHARCHASEactive");
    r.add<RaceDestination>("RaceDestination");
    // Driving aids and zones
    r.add<driver>("driver");
    r.add<cardooropen>("cardooropen");
    r.add<carstop>("carstop");
    r.add<rigi>("rigi");
    r.add<rigizero>("rigizero");
    r.add<cardrag>("cardrag");
    r.add<truckload>("truckload");
    r.add<tyrebrust>("tyrebrust");
    r.add<goalcompl>("goalcompl");
    r.add<WheelRotation>("WheelRotation");
    r.add<CarLights>("CarLights");
    // Action episodes
    r.add<birthdayblast>("birthdayblast");
    r.add<spider>("spider");
    r.add<giftopeninmg>("giftopeninmg");
    r.add<atmdraw>("atmdraw");
    r.add<steal>("steal");
    r.add<trap>("trap");
    r.add<ballcol>("ballcol");
    r.add<ballroll>("ballroll");
    r.add<ballmove>("ballmove");
    r.add<bannafall>("bannafall");
    r.add<balon>("balon");
    r.add<slip>("slip");
    r.add<setoff>("setoff");
    r.add<stop_kids>("stop_kids");
    r.add<Kap>("Kap");
    r.add<bloodbowldrop>("bloodbowldrop");
    // Level scripts and the dance game
    r.add<Lvl3scr>("Lvl3scr");
    r.add<Lvl4scr>("Lvl4scr");
    r.add<Lvl6scr>("Lvl6scr");
    r.add<Lvl7scr>("Lvl7scr");
}

}  // namespace mg
