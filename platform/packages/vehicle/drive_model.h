#pragma once
// The pure part of the car's driving: from the driver's controls to what the wheels do, the engine's torque
// curve, speed-sensitive steering, the gear shown on the dashboard and the default wheel layout.
// Speeds are world units per second; a positive forward speed moves the car along its +Z.
#include "platform/core/field_type.h"
#include "platform/math/types.h"

#include <array>
#include <string>

namespace mg {

enum class DriveType { FrontWheel = 0, RearWheel = 1, AllWheel = 2 };
MG_ENUM_NAMES(DriveType,
              {"FrontWheel", DriveType::FrontWheel}, {"RearWheel", DriveType::RearWheel},
              {"AllWheel", DriveType::AllWheel});

// What the driver asks for this step: pedals 0..1, steer -1 (left) .. 1 (right).
struct DriverControls {
    float throttle = 0;
    float brake = 0;
    float steer = 0;
    bool handbrake = false;
};

// What the drivetrain does: drive -1 (full reverse) .. 1 (full ahead), brake 0..1 on every wheel.
struct DriveDemand {
    float drive = 0;
    float brake = 0;
    bool handbrake = false;
};

// The brake pedal brakes while the car rolls forward faster than `reverseSwitchSpeed` and reverses once it is
// slower; the throttle brakes while the car rolls backward faster than that and drives ahead otherwise.
DriveDemand resolvePedals(const DriverControls& controls, float forwardSpeed, float reverseSwitchSpeed);

// Share of the engine's torque available at `speed` (along the direction of drive): all of it up to 70 % of
// `speedLimit`, then falling linearly to none at the limit and beyond. A limit of 0 or less gives none.
float torqueShare(float speed, float speedLimit);

// The largest steering angle (degrees) at a speed: `maxSteerAngle` when standing, down to
// `maxSteerAngle * highSpeedShare` at `topSpeed` and above.
float steerAngleLimit(float maxSteerAngle, float speed, float topSpeed, float highSpeedShare);

// Steer from the phone's tilt: acceleration x beyond the dead zone, scaled by the sensitivity, within -1..1.
float tiltSteer(float accelerationX, float sensitivity, float deadZone);

// Gear for the dashboard: -1 reverse, 0 neutral, 1..gearCount ahead, in equal bands of the top speed.
int gearFor(float forwardSpeed, float drive, float topSpeed, int gearCount, bool engineRunning);
// "R", "N" or the gear's number.
std::string gearLabel(int gear);

// Wheel centres at rest, relative to the car: front left, front right, rear left, rear right.
using WheelPositions = std::array<Vec3, 4>;
inline constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

bool isFrontWheel(int wheel);
bool isDriven(DriveType type, int wheel);

// Four wheels under a box (centre and full size in the car's units): at the bottom face, 85 % of the half width
// out and 70 % of the half length ahead and behind.
WheelPositions wheelsUnderBox(Vec3 center, Vec3 size);

}  // namespace mg
