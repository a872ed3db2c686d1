#pragma once
// The vehicle package's settings of one world: the keys that get the player into and out of a car, and how a
// phone player steers (touch buttons, tilting the phone, or the on-screen steering wheel). They are package-wide,
// as the game switches them from its menus without knowing which car is driven.
#include "platform/core/world.h"

#include <string>

namespace mg {

enum class SteeringMode { TouchButtons = 0, Tilt = 1, SteeringWheel = 2 };

class VehicleSettings : public WorldSystem {
public:
    std::string enterKey = "f";  // key names as World::input() knows them
    std::string exitKey = "f";
    bool tiltSteering = false;   // steer by the accelerometer's x
    bool wheelSteering = false;  // steer by the on-screen steering wheel
    float tiltSensitivity = 2;   // steer per unit of acceleration x (1 = full lock at x = 1 / sensitivity)
    float tiltDeadZone = 0.05f;  // acceleration x below this steers nothing
    // The virtual axis (-1..1) that the on-screen steering wheel writes and the cars read in wheel mode.
    std::string steeringWheelAxis = "SteeringWheel";

    // Tilt wins when both switches are on; neither gives the touch buttons.
    SteeringMode steeringMode() const;
    void setSteeringMode(SteeringMode mode);
};

// The world's settings for changing them, added with their defaults on first use.
VehicleSettings& vehicleSettings(World& world);
// For reading: the world's settings, or the defaults when none were installed.
const VehicleSettings& currentVehicleSettings(const World& world);

// Whether the package's enter / exit key went down this frame.
bool enterKeyPressed(World& world);
bool exitKeyPressed(World& world);

}  // namespace mg
