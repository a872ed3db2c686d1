#include "vehicles/register_vehicles.h"

#include "platform/core/registry.h"
#include "vehicles/car_lights.h"
#include "vehicles/cardooropen.h"
#include "vehicles/cardrag.h"
#include "vehicles/carchase.h"
#include "vehicles/carchasehealth.h"
#include "vehicles/carchasesystem3.h"
#include "vehicles/carhealthcom.h"
#include "vehicles/carstop.h"
#include "vehicles/catchplayer.h"
#include "vehicles/charchaseactive.h"
#include "vehicles/collisionchase.h"
#include "vehicles/doorbreakcrowbarr.h"
#include "vehicles/driver.h"
#include "vehicles/goalcompl.h"
#include "vehicles/race_destination.h"
#include "vehicles/rigi.h"
#include "vehicles/rigizero.h"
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
}

}  // namespace mg
