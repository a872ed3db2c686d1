#include "platform/packages/vehicle/register_vehicle.h"

#include "platform/core/registry.h"
#include "platform/packages/vehicle/car_camera.h"
#include "platform/packages/vehicle/dashboard.h"
#include "platform/packages/vehicle/route_follower.h"
#include "platform/packages/vehicle/steering_wheel.h"
#include "platform/packages/vehicle/vehicle_controller.h"

namespace mg {

void registerVehicleTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    EnumNames<DriveType>::table() = {{"FrontWheel", 0}, {"RearWheel", 1}, {"AllWheel", 2}};
    EnumNames<VehicleDriver>::table() = {{"Player", 0}, {"Code", 1}};
    EnumNames<CarCameraView>::table() = {{"Follow", 0}, {"Near", 1}, {"Top", 2}};
    Registry& r = Registry::global();
    r.add<VehicleController>("VehicleController");
    r.add<CarCamera>("CarCamera");
    r.add<Dashboard>("Dashboard");
    r.add<SteeringWheel>("SteeringWheel");
    r.add<RouteFollower>("RouteFollower");
}

}  // namespace mg
