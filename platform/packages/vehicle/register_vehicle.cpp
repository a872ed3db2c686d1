/*
 * Gives the global registry a "vehicle" module whose callback registers the package's component
 * classes.
 */
#include "platform/packages/vehicle/register_vehicle.h"

#include "platform/core/registry.h"
#include "platform/packages/vehicle/car_camera.h"
#include "platform/packages/vehicle/dashboard.h"
#include "platform/packages/vehicle/route_follower.h"
#include "platform/packages/vehicle/steering_wheel.h"
#include "platform/packages/vehicle/vehicle_controller.h"

namespace mg {

void registerVehicleTypes() {
    // A new component class of this package needs its own line in the callback, which registers
    // into the Registry it is handed.
    Registry::global().registerModule("vehicle", [](Registry& r) {
        MG_REGISTER(r, VehicleController);
        MG_REGISTER(r, CarCamera);
        MG_REGISTER(r, Dashboard);
        MG_REGISTER(r, SteeringWheel);
        MG_REGISTER(r, RouteFollower);
    });
}

}  // namespace mg
