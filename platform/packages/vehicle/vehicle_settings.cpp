/*
 * Turns two separate steering switches into one mode and finds a world's settings, adding them for
 * a caller that will change them or falling back to shared defaults for a reader. The key checks
 * take the reading path, so polling them adds nothing to the world.
 */
#include "platform/packages/vehicle/vehicle_settings.h"

namespace mg {

SteeringMode VehicleSettings::steeringMode() const {
    if (tiltSteering) return SteeringMode::Tilt;
    if (wheelSteering) return SteeringMode::SteeringWheel;
    return SteeringMode::TouchButtons;
}

void VehicleSettings::setSteeringMode(SteeringMode mode) {
    // Both switches are written, so the previous mode's switch cannot stay on and win in
    // steeringMode().
    tiltSteering = mode == SteeringMode::Tilt;
    wheelSteering = mode == SteeringMode::SteeringWheel;
}

VehicleSettings& vehicleSettings(World& world) {
    if (VehicleSettings* s = world.system<VehicleSettings>()) return *s;
    return world.addSystem<VehicleSettings>();
}

const VehicleSettings& currentVehicleSettings(const World& world) {
    static const VehicleSettings defaults;
    const VehicleSettings* s = world.system<VehicleSettings>();
    return s ? *s : defaults;
}

bool enterKeyPressed(World& world) {
    const std::string& key = currentVehicleSettings(world).enterKey;
    return !key.empty() && world.input().getKeyDown(key);
}

bool exitKeyPressed(World& world) {
    const std::string& key = currentVehicleSettings(world).exitKey;
    return !key.empty() && world.input().getKeyDown(key);
}

}  // namespace mg
