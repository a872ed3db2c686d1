#pragma once
// VehicleController: makes the car object (with a Rigidbody and a solid Collider) drive on four raycast wheels.
//
// Every physics step, while the component is active: read the driver's controls (only while `canControl`),
// turn them into engine force, brakes and steering, and run the wheels (raycast_chassis.h) on the car's
// Rigidbody. The physics step then applies gravity and the body's drag, so a raised drag (10 on pause or failure)
// stops the car whatever the engine does.
//
// Controls, combined:
// - keyboard: W / up throttle, S / down brake and, once nearly stopped, reverse; A / D or left / right steer;
//   space handbrake;
// - touch buttons bound to the operations GasDown/GasUp, BrakeDown/BrakeUp, LeftDown/LeftUp, RightDown/RightUp,
//   HandbrakeDown/HandbrakeUp;
// - steering by the package's steering mode (vehicle_settings.h): the left / right buttons, the phone's tilt
//   (InputState::acceleration().x, positive steers right) or the on-screen steering wheel's virtual axis.
//   Steering keys win over the mode's source while held.
// A car whose `driver` is Code ignores all of these and takes the controls code gives it (setCodeControls, e.g.
// from a RouteFollower) instead, with the same pedal rules and the same steering rate.
// Without `canControl` the controls read as released and the car holds itself with the handbrake. A stopped
// engine gives no drive (brakes and steering still work); "StartEngine" / "StopEngine" switch it by name.
#include "platform/core/component.h"
#include "platform/packages/vehicle/drive_model.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/physics/layer_mask.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mg {

class RaycastChassis;
class Rigidbody;
struct ChassisState;
struct WheelCommand;
struct WheelSetup;

// Who drives the car: the player's keys, touch buttons and steering mode, or code.
enum class VehicleDriver { Player = 0, Code = 1 };
MG_ENUM_NAMES(VehicleDriver, {"Player", VehicleDriver::Player}, {"Code", VehicleDriver::Code});

class VehicleController : public Component {
public:
    VehicleController();
    VehicleController(const VehicleController& other);
    ~VehicleController() override;

    static void reflect(ClassBuilder<VehicleController>& c);

    // ---- engine ----
    bool isEngineRunning() const { return engineRunning; }
    void StartEngine() { engineRunning = true; }
    void StopEngine() { engineRunning = false; }

    // ---- touch buttons ----
    void GasDown() { gasHeld_ = true; }
    void GasUp() { gasHeld_ = false; }
    void BrakeDown() { brakeHeld_ = true; }
    void BrakeUp() { brakeHeld_ = false; }
    void LeftDown() { leftHeld_ = true; }
    void LeftUp() { leftHeld_ = false; }
    void RightDown() { rightHeld_ = true; }
    void RightUp() { rightHeld_ = false; }
    void HandbrakeDown() { handbrakeHeld_ = true; }
    void HandbrakeUp() { handbrakeHeld_ = false; }
    void releaseTouchControls();

    // ---- driven by code ----
    // Controls for a car whose `driver` is Code. They hold until changed; pedals are kept within 0..1, steering
    // within -1..1 (a value that is not a number reads 0). The steering moves toward them at `steerSpeed`.
    void setCodeControls(const DriverControls& controls);
    void setThrottle(float throttle);
    void setBrake(float brake);
    void setSteering(float steer);
    void setHandbrake(bool on);
    void releaseCodeControls() { code_ = DriverControls{}; }
    const DriverControls& codeControls() const { return code_; }
    bool drivenByCode() const { return driver == VehicleDriver::Code; }

    // ---- steering switches (package-wide, for every car of the world) ----
    void TiltOn();
    void TiltOff();
    void WheelOn();
    void WheelOff();
    void SetSteeringMode(int mode);  // 0 touch buttons, 1 tilt, 2 steering wheel
    SteeringMode steeringMode() const;

    // ---- readings ----
    float speed() const;         // world units per second, any direction
    float forwardSpeed() const;  // along the car's forward, negative when rolling backward
    float speedKmh() const { return speed() * 3.6f; }
    int gear() const;            // -1 reverse, 0 neutral, 1.. ahead
    std::string gearText() const { return gearLabel(gear()); }
    const DriverControls& controls() const { return controls_; }  // as read at the last physics step
    const DriveDemand& demand() const { return demand_; }
    float steerInput() const { return steer_; }  // -1..1 after smoothing
    float steerAngle() const;                     // degrees of the front wheels, positive right
    int groundedWheels() const;
    // The wheel centres in use, relative to the car (the authored ones, or fitted under the box collider).
    WheelPositions wheelPositions() const;
    // Distance from the rear axle to the front axle.
    float wheelbase() const;
    // The largest steering angle (degrees) at the car's present speed.
    float steerLimitNow() const;

    void onDisable() override;
    void fixedUpdate() override;
    void update() override;

    // ---- authored ----
    bool engineRunning = false;
    bool canControl = true;  // take the driver's controls
    VehicleDriver driver = VehicleDriver::Player;

    DriveType driveType = DriveType::RearWheel;
    float maxMotorTorque = 1000;    // newton metres on each driven wheel at full throttle
    float maxBrake = 1200;          // newton metres on each wheel at full brake
    float handbrakeTorque = 4000;   // newton metres on each rear wheel
    float coastBrake = 100;         // rolling resistance and engine braking with no pedal, per wheel
    float topSpeed = 28;            // units per second ahead
    float reverseSpeed = 8;         // units per second backward
    float reverseSwitchSpeed = 0.5f;// below this the brake pedal reverses
    int gearCount = 5;

    float maxSteerAngle = 35;        // degrees, standing
    float highSpeedSteerShare = 0.35f; // of maxSteerAngle left at top speed
    float steerSpeed = 4;            // steering input per second for keys and buttons

    // Wheel centres at rest, in the car's local units; all four at zero fits them under the box collider.
    Vec3 frontLeftWheel{0, 0, 0};
    Vec3 frontRightWheel{0, 0, 0};
    Vec3 rearLeftWheel{0, 0, 0};
    Vec3 rearRightWheel{0, 0, 0};
    float wheelRadius = 0.35f;
    float suspensionDistance = 0.3f;   // spring travel above the wheel centre
    float suspensionStiffness = 20;    // per unit of car mass
    float suspensionDamping = 2.3f;
    float suspensionCompression = 4.4f;
    float tyreGrip = 1.2f;            // friction force per unit of wheel load
    float rollInfluence = 0.1f;
    // How much of the weight transfer the car's shape gives under engine, brakes and cornering is kept (0 none,
    // 1 all): less keeps a short, tall car from tipping over.
    float weightTransfer = 0.35f;
    LayerMask groundLayers = LayerMask::all();
    // Optional wheel models, posed from the wheels every frame.
    Ref<GameObject> frontLeftModel, frontRightModel, rearLeftModel, rearRightModel;

private:
    // The car's simulated body as the wheels see it.
    struct Body {
        Rigidbody* rigidbody = nullptr;
        Vec3 centerOfMass{};      // world
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
        Vec3 colliderCenter{};    // local, unscaled
        Vec3 colliderSize{1, 1, 1};
        Vec3 localInertia{1, 1, 1};
    };
    std::optional<Body> bodyOf() const;
    DriverControls readControls(float dt);
    DriverControls readCodeControls(float dt);
    // Fixed-size, so that a physics step of a driving car allocates nothing.
    using WheelSetups = std::array<WheelSetup, 4>;
    using WheelCommands = std::array<WheelCommand, 4>;
    WheelSetups wheelSetups(const Body& body) const;
    void ensureChassis(const WheelSetups& setups);
    WheelCommands wheelCommands(float forwardSpeed, float wheelRadius) const;
    float forceCentreDrop(const WheelSetups& setups) const;
    void poseWheelModels();

    // Runtime state is not copied with the component.
    struct Runtime {
        std::unique_ptr<RaycastChassis> chassis;
        Runtime();
        Runtime(const Runtime&);
        Runtime& operator=(const Runtime&) = delete;
        ~Runtime();
    };
    Runtime runtime_;
    DriverControls controls_;
    DriverControls code_;
    DriveDemand demand_;
    float steer_ = 0;
    float steerDegrees_ = 0;
    bool gasHeld_ = false, brakeHeld_ = false, leftHeld_ = false, rightHeld_ = false, handbrakeHeld_ = false;
    bool warned_ = false;
};

}  // namespace mg
