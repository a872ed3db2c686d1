#pragma once
// The vehicle-controller package: the drivable car, its camera, its dashboard and the on-screen steering wheel.
namespace mg {

// Registers the package's component classes (idempotent).
void registerVehicleTypes();

}  // namespace mg
