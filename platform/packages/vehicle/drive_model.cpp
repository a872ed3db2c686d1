/*
 * Stateless arithmetic that turns pedals, speed, tilt and a car's box into drive, brake, steering,
 * gear and wheel places. Results depend on the arguments alone, so the calls need no order. The
 * signed drive made by resolvePedals is of the kind gearFor expects, and gearLabel reads the gear
 * numbers of gearFor.
 */
#include "platform/packages/vehicle/drive_model.h"

#include "platform/math/mathf.h"

#include <cmath>

namespace mg {

DriveDemand resolvePedals(const DriverControls& controls, float forwardSpeed, float reverseSwitchSpeed) {
    const float throttle = clamp01(controls.throttle);
    const float brakePedal = clamp01(controls.brake);
    DriveDemand demand;
    demand.handbrake = controls.handbrake;
    if (throttle > 0) {
        if (forwardSpeed < -reverseSwitchSpeed) demand.brake = throttle;
        else demand.drive += throttle;
    }
    // Both pedals count at once: near standstill, full throttle and full brake give drive 1 - 1 =
    // 0, while rolling ahead fast they give drive 1 together with brake 1.
    if (brakePedal > 0) {
        if (forwardSpeed > reverseSwitchSpeed) demand.brake = std::max(demand.brake, brakePedal);
        else demand.drive -= brakePedal;
    }
    demand.drive = clamp(demand.drive, -1.0f, 1.0f);
    return demand;
}

float torqueShare(float speed, float speedLimit) {
    if (!(speedLimit > 0)) return 0;
    const float knee = 0.7f * speedLimit;
    if (speed <= knee) return 1;
    if (speed >= speedLimit) return 0;
    // With a limit of 20 the knee is 14, so a speed of 17 leaves (20 - 17) / (20 - 14) = 0.5.
    return (speedLimit - speed) / (speedLimit - knee);
}

float steerAngleLimit(float maxSteerAngle, float speed, float topSpeed, float highSpeedShare) {
    if (!(topSpeed > 0)) return maxSteerAngle;
    const float t = clamp01(std::fabs(speed) / topSpeed);
    // A 30 degree limit with a share of 0.4 gives 30 * 0.7 = 21 degrees at half the top speed.
    return maxSteerAngle * lerp(1.0f, clamp01(highSpeedShare), t);
}

float tiltSteer(float accelerationX, float sensitivity, float deadZone) {
    if (!std::isfinite(accelerationX) || std::fabs(accelerationX) <= deadZone) return 0;
    // Taking the dead zone off lets the steer grow from 0 at its edge instead of jumping: tilt
    // 0.4, dead zone 0.1 and sensitivity 2 give 0.6.
    const float beyond = accelerationX - std::copysign(std::max(deadZone, 0.0f), accelerationX);
    return clamp(beyond * sensitivity, -1.0f, 1.0f);
}

int gearFor(float forwardSpeed, float drive, float topSpeed, int gearCount, bool engineRunning) {
    constexpr float kStill = 0.2f;
    if (forwardSpeed < -kStill || (drive < 0 && forwardSpeed <= kStill)) return -1;
    if (!engineRunning || (forwardSpeed <= kStill && drive <= 0)) return 0;
    if (gearCount < 1 || !(topSpeed > 0)) return 1;
    // With a top speed of 40 and 4 gears, 25 gives floor(2.5) + 1 = 3; at 40 the sum is 5, which
    // the clamp brings back to 4.
    const int band = static_cast<int>(std::floor(std::max(forwardSpeed, 0.0f) / topSpeed * gearCount));
    return clamp(band + 1, 1, gearCount);
}

std::string gearLabel(int gear) {
    if (gear < 0) return "R";
    if (gear == 0) return "N";
    return std::to_string(gear);
}

bool isFrontWheel(int wheel) { return wheel == kFrontLeft || wheel == kFrontRight; }

bool isDriven(DriveType type, int wheel) {
    switch (type) {
        case DriveType::FrontWheel: return isFrontWheel(wheel);
        case DriveType::RearWheel: return !isFrontWheel(wheel);
        case DriveType::AllWheel: return true;
    }
    return false;
}

WheelPositions wheelsUnderBox(Vec3 center, Vec3 size) {
    const Vec3 half = glm::abs(size) * 0.5f;
    const float x = half.x * 0.85f;
    const float z = half.z * 0.7f;
    const float y = center.y - half.y;
    return {Vec3(center.x - x, y, center.z + z), Vec3(center.x + x, y, center.z + z),
            Vec3(center.x - x, y, center.z - z), Vec3(center.x + x, y, center.z - z)};
}

}  // namespace mg
