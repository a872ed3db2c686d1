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
        MG_REGISTER(r, CHARCHASEactive);
        MG_REGISTER(r, RaceDestination);
        // Driving aids and zones
        MG_REGISTER(r, driver);
        MG_REGISTER(r, cardooropen);
        MG_REGISTER(r, carstop);
        MG_REGISTER(r, rigi);
        MG_REGISTER(r, rigizero);
        MG_REGISTER(r, cardrag);
        MG_REGISTER(r, truckload);
        MG_REGISTER(r, tyrebrust);
        MG_REGISTER(r, goalcompl);
        MG_REGISTER(r, WheelRotation);
        MG_REGISTER(r, CarLights);
    });
}

}  // namespace mg
