/*
 * Drives a car by turning input into wheel forces on a Rigidbody. Each physics step reads the
 * controls from keys, touch and the steering mode or from code, resolves them into drive and brake
 * demands, builds wheel setups and commands, and lets the ray cast chassis compute one velocity
 * change for the body. The controls, demand and steering angle of that step are kept as members,
 * which the queries and wheelCommands read. The chassis is made by the first step that can drive,
 * so queries before it see no wheels. Frame updates only place the wheel models.
 */
#include "platform/packages/vehicle/vehicle_controller.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/packages/vehicle/ground_probe.h"
#include "platform/packages/vehicle/raycast_chassis.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

constexpr float kGravity = 9.81f;
// Torques are divided by the wheel radius, so it must stay above zero.
constexpr float kMinWheelRadius = 0.05f;
constexpr float kMinSuspension = 0.01f;

bool held(const InputState& input, const char* a, const char* b) { return input.getKey(a) || input.getKey(b); }

// Also replaces NaN and infinity, so a bad mass or length does not spread into the physics state.
float positiveOr(float value, float fallback) { return value > 0 && std::isfinite(value) ? value : fallback; }

// Local bounds of a mesh collider's vertices (centre, full size).
std::pair<Vec3, Vec3> meshBounds(const std::vector<Vec3>& vertices) {
    // A mesh without vertices counts as a unit box, which keeps its inertia and wheel positions
    // usable.
    if (vertices.empty()) return {Vec3(0), Vec3(1)};
    Vec3 lo = vertices.front(), hi = vertices.front();
    for (const Vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace

VehicleController::Runtime::Runtime() = default;
// A copy starts without a chassis. The chassis's ground probe captures the `this` of the
// controller that made it, so sharing or copying it would tie the copy to the other car. The copy
// builds its own in its first step.
VehicleController::Runtime::Runtime(const Runtime&) {}
VehicleController::Runtime::~Runtime() = default;

VehicleController::VehicleController() = default;
VehicleController::VehicleController(const VehicleController& other) = default;
VehicleController::~VehicleController() = default;

void VehicleController::reflect(ClassBuilder<VehicleController>& c) {
    c.field("engineRunning", &VehicleController::engineRunning)
        .field("canControl", &VehicleController::canControl)
        .field("driver", &VehicleController::driver)
        .field("driveType", &VehicleController::driveType)
        .field("maxMotorTorque", &VehicleController::maxMotorTorque)
        .field("maxBrake", &VehicleController::maxBrake)
        .field("handbrakeTorque", &VehicleController::handbrakeTorque)
        .field("coastBrake", &VehicleController::coastBrake)
        .field("topSpeed", &VehicleController::topSpeed)
        .field("reverseSpeed", &VehicleController::reverseSpeed)
        .field("reverseSwitchSpeed", &VehicleController::reverseSwitchSpeed)
        .field("gearCount", &VehicleController::gearCount)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("highSpeedSteerShare", &VehicleController::highSpeedSteerShare)
        .field("steerSpeed", &VehicleController::steerSpeed)
        .field("frontLeftWheel", &VehicleController::frontLeftWheel)
        .field("frontRightWheel", &VehicleController::frontRightWheel)
        .field("rearLeftWheel", &VehicleController::rearLeftWheel)
        .field("rearRightWheel", &VehicleController::rearRightWheel)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("suspensionDistance", &VehicleController::suspensionDistance)
        .field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .field("suspensionDamping", &VehicleController::suspensionDamping)
        .field("suspensionCompression", &VehicleController::suspensionCompression)
        .field("tyreGrip", &VehicleController::tyreGrip)
        .field("rollInfluence", &VehicleController::rollInfluence)
        .field("weightTransfer", &VehicleController::weightTransfer)
        .field("groundLayers", &VehicleController::groundLayers)
        .field("frontLeftModel", &VehicleController::frontLeftModel)
        .field("frontRightModel", &VehicleController::frontRightModel)
        .field("rearLeftModel", &VehicleController::rearLeftModel)
        .field("rearRightModel", &VehicleController::rearRightModel)
        .op("StartEngine", &VehicleController::StartEngine)
        .op("StopEngine", &VehicleController::StopEngine)
        .op("GasDown", &VehicleController::GasDown)
        .op("GasUp", &VehicleController::GasUp)
        .op("BrakeDown", &VehicleController::BrakeDown)
        .op("BrakeUp", &VehicleController::BrakeUp)
        .op("LeftDown", &VehicleController::LeftDown)
        .op("LeftUp", &VehicleController::LeftUp)
        .op("RightDown", &VehicleController::RightDown)
        .op("RightUp", &VehicleController::RightUp)
        .op("HandbrakeDown", &VehicleController::HandbrakeDown)
        .op("HandbrakeUp", &VehicleController::HandbrakeUp)
        .op("TiltOn", &VehicleController::TiltOn)
        .op("TiltOff", &VehicleController::TiltOff)
        .op("WheelOn", &VehicleController::WheelOn)
        .op("WheelOff", &VehicleController::WheelOff)
        .op("SetSteeringMode", &VehicleController::SetSteeringMode);
}

// Clears the on-screen buttons when the car is disabled or control is taken away; a button whose
// release went missing would otherwise still hold the gas when control returns. Keys and code
// controls are not touched.
void VehicleController::releaseTouchControls() {
    gasHeld_ = brakeHeld_ = leftHeld_ = rightHeld_ = handbrakeHeld_ = false;
}

namespace {
// Infinity becomes 0 here and in `steering`, not full pedal or lock, because clamping comes after
// the finite test.
float pedal(float value) { return std::isfinite(value) ? clamp01(value) : 0.0f; }
float steering(float value) { return std::isfinite(value) ? clamp(value, -1.0f, 1.0f) : 0.0f; }
}  // namespace

// Stores the values until they are set again, so a code driver need not call this each step. They
// take effect in the next physics step, and only while `driver` is Code. The steer value is a
// target that readCodeControls approaches at `steerSpeed`.
void VehicleController::setCodeControls(const DriverControls& controls) {
    code_.throttle = pedal(controls.throttle);
    code_.brake = pedal(controls.brake);
    code_.steer = steering(controls.steer);
    code_.handbrake = controls.handbrake;
}

void VehicleController::setThrottle(float throttle) { code_.throttle = pedal(throttle); }
void VehicleController::setBrake(float brake) { code_.brake = pedal(brake); }
void VehicleController::setSteering(float steer) { code_.steer = steering(steer); }
void VehicleController::setHandbrake(bool on) { code_.handbrake = on; }

// The steering switches write to the settings of the world, not to this car, so they change the
// mode for the other cars of that world too.
void VehicleController::TiltOn() { vehicleSettings(world()).tiltSteering = true; }
void VehicleController::TiltOff() { vehicleSettings(world()).tiltSteering = false; }
void VehicleController::WheelOn() { vehicleSettings(world()).wheelSteering = true; }
void VehicleController::WheelOff() { vehicleSettings(world()).wheelSteering = false; }

void VehicleController::SetSteeringMode(int mode) {
    // The range is tested before the cast: an enum value outside it would match no case in
    // readControls and leave the steering stuck.
    if (mode < 0 || mode > 2) {
        log().warning(describe() + ": no steering mode " + std::to_string(mode) + " (0 buttons, 1 tilt, 2 wheel)");
        return;
    }
    vehicleSettings(world()).setSteeringMode(static_cast<SteeringMode>(mode));
}

SteeringMode VehicleController::steeringMode() const { return currentVehicleSettings(world()).steeringMode(); }

// Length of the whole velocity, so falling and sliding sideways count. Use forwardSpeed for the
// signed speed along the car's nose, which is negative when rolling back.
float VehicleController::speed() const {
    const Rigidbody* body = getComponent<Rigidbody>();
    return body ? magnitude(body->velocity()) : 0;
}

float VehicleController::forwardSpeed() const {
    const Rigidbody* body = getComponent<Rigidbody>();
    return body ? dot(body->velocity(), gameObject().forward()) : 0;
}

int VehicleController::gear() const {
    // The drive demand is that of the last physics step, so a pedal change shows in the gear only
    // after the next one.
    return gearFor(forwardSpeed(), demand_.drive, topSpeed, gearCount, engineRunning);
}

float VehicleController::steerAngle() const { return steerDegrees_; }

int VehicleController::groundedWheels() const {
    if (!runtime_.chassis) return 0;
    int n = 0;
    for (std::size_t i = 0; i < runtime_.chassis->wheelCount(); ++i) n += runtime_.chassis->wheel(i).grounded ? 1 : 0;
    return n;
}

// Collects pose, shape, centre of mass and inertia from the components at each call, so changes to
// mass, scale or collider apply without a refresh. Gives nothing without an active Rigidbody. It
// is also the source for wheelPositions and for placing the wheel models.
std::optional<VehicleController::Body> VehicleController::bodyOf() const {
    Rigidbody* rigidbody = getComponent<Rigidbody>();
    if (!rigidbody || !rigidbody->isActiveAndEnabled()) return std::nullopt;
    Body b;
    b.rigidbody = rigidbody;
    const Pose pose = gameObject().worldPose();
    b.rotation = pose.rotation;
    b.scale = pose.scale;
    const Vec3 absScale = glm::abs(pose.scale);
    const float mass = positiveOr(rigidbody->mass, 1);

    const Collider* shape = nullptr;
    // Walks the object's components in place: this runs every physics step and must not build a list.
    for (const auto& component : gameObject().components()) {
        const auto* c = dynamic_cast<const Collider*>(component.get());
        // The first active solid collider in component order stands for the whole car; further
        // ones on the object do not affect inertia or wheel placement. Triggers are skipped
        // because they have no solid shape.
        if (c && !c->isDestroyRequested() && c->isActiveAndEnabled() && !c->isTrigger) {
            shape = c;
            break;
        }
    }
    if (!shape) {
        // Without a collider the car is treated as a box as large as the object's scale, turning
        // about the object's position.
        b.localInertia = boxInertia(mass, absScale);
        b.centerOfMass = pose.position;
        return b;
    }
    b.colliderCenter = shape->center;
    switch (shape->shape) {
        case ColliderShape::Box:
            b.colliderSize = shape->size;
            break;
        case ColliderShape::Sphere: b.colliderSize = Vec3(2 * shape->radius); break;
        case ColliderShape::Capsule:
            // A capsule is never shorter than its two end caps, whatever its height field says.
            b.colliderSize = Vec3(2 * shape->radius, std::max(shape->height, 2 * shape->radius), 2 * shape->radius);
            break;
        case ColliderShape::Mesh: {
            const auto [center, size] = meshBounds(shape->meshVertices);
            b.colliderSize = size;
            b.colliderCenter = shape->center + center;
            break;
        }
    }
    if (shape->shape == ColliderShape::Sphere) {
        // A sphere stays a sphere under uneven scale, taking the largest axis: radius 0.5 with
        // scale (1, 2, 1) gives 1.
        const float r = shape->radius * std::max({absScale.x, absScale.y, absScale.z});
        b.localInertia = sphereInertia(mass, r);
    } else {
        // Capsules and meshes use the inertia of their bounding box. The absolute value keeps
        // mirrored or negative sizes from yielding negative extents.
        b.localInertia = boxInertia(mass, glm::abs(b.colliderSize) * absScale);
    }
    // The body turns about its shape's centre (the collider's `center`, scaled and turned with the object).
    b.centerOfMass = pose.position + pose.rotation * (pose.scale * shape->center);
    return b;
}

WheelPositions VehicleController::wheelPositions() const {
    const WheelPositions authored{frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel};
    // Four zero positions mean none were set, and the wheels are then placed under the collider's
    // box. A single non-zero position turns this off, so the other three must be set as well.
    const bool allZero = std::all_of(authored.begin(), authored.end(), [](Vec3 p) { return p == Vec3(0); });
    if (!allZero) return authored;
    const std::optional<Body> body = bodyOf();
    if (!body) return wheelsUnderBox(Vec3(0), Vec3(1));
    return wheelsUnderBox(body->colliderCenter, body->colliderSize);
}

// Distance between the axles in world units, taken from the mean z of each pair: wheels at 1.3 and
// -1.3 with a z scale of 2 give 5.2. Depends on wheelPositions, so it also works for automatic
// placement.
float VehicleController::wheelbase() const {
    const WheelPositions wheels = wheelPositions();
    const float front = (wheels[kFrontLeft].z + wheels[kFrontRight].z) * 0.5f;
    const float rear = (wheels[kRearLeft].z + wheels[kRearRight].z) * 0.5f;
    const GameObject& car = gameObject();
    return std::fabs(front - rear) * std::fabs(car.worldPose().scale.z);
}

float VehicleController::steerLimitNow() const {
    // The same limit that fixedUpdate multiplies the steering by, so code can convert a wanted
    // wheel angle into an input of -1 to 1.
    return steerAngleLimit(maxSteerAngle, forwardSpeed(), topSpeed, highSpeedSteerShare);
}

// Converts the tuning fields into chassis values, with scale applied and rotation left out. Runs
// each step, and ensureChassis compares the result to notice edits. Negative tuning values are
// raised to 0 and radius and travel to their minimums, so the chassis does not receive a spring
// that pulls or a zero length.
VehicleController::WheelSetups VehicleController::wheelSetups(const Body& body) const {
    const WheelPositions positions = wheelPositions();
    const float radius = std::max(positiveOr(wheelRadius, kMinWheelRadius), kMinWheelRadius);
    const float travel = std::max(positiveOr(suspensionDistance, kMinSuspension), kMinSuspension);
    const float mass = positiveOr(body.rigidbody->mass, 1);
    // The centre of mass sits at the collider's centre; the suspension's top is `travel` above the wheel centre.
    const Vec3 comLocal = body.scale * body.colliderCenter;
    WheelSetups setups;
    for (int i = 0; i < 4; ++i) {
        WheelSetup& w = setups[i];
        // Raising the mount by `travel` puts the wheel centre at its given position when the
        // suspension is fully extended. With a travel of 0.3 and a current length of 0.2, the
        // wheel sits 0.1 above that position.
        w.connection = body.scale * positions[i] - comLocal + Vec3(0, travel, 0);
        w.radius = radius;
        w.restLength = travel;
        w.stiffness = std::max(suspensionStiffness, 0.0f);
        w.damping = std::max(suspensionDamping, 0.0f);
        w.compression = std::max(suspensionCompression, 0.0f);
        w.friction = std::max(tyreGrip, 0.0f);
        w.rollInfluence = clamp01(rollInfluence);
        w.maxForce = 2 * mass * kGravity;  // eight times a wheel's share of the car's weight
        w.front = isFrontWheel(i);
    }
    return setups;
}

DriverControls VehicleController::readCodeControls(float dt) {
    DriverControls c = code_;
    // The pedals pass through at once, but steering moves at most steerSpeed * dt per step: 5 per
    // second at 0.02 s is 0.1, so centre to full lock takes ten steps.
    steer_ = moveTowards(steer_, code_.steer, std::max(steerSpeed, 0.0f) * dt);
    c.steer = steer_;
    return c;
}

DriverControls VehicleController::readControls(float dt) {
    if (driver == VehicleDriver::Code) return readCodeControls(dt);
    const InputState& input = world().input();
    const VehicleSettings& settings = currentVehicleSettings(world());
    DriverControls c;
    // Keys and touch buttons are combined, and either one alone gives full pedal.
    c.throttle = held(input, "w", "up") || gasHeld_ ? 1.0f : 0.0f;
    c.brake = held(input, "s", "down") || brakeHeld_ ? 1.0f : 0.0f;
    c.handbrake = input.getKey("space") || handbrakeHeld_;

    const float keySteer = (held(input, "d", "right") ? 1.0f : 0.0f) - (held(input, "a", "left") ? 1.0f : 0.0f);
    const float ramp = std::max(steerSpeed, 0.0f) * dt;
    // Steering keys win over the chosen mode. Left and right together cancel to 0 and so fall
    // through to the mode, as if no key were down.
    if (keySteer != 0) {
        steer_ = moveTowards(steer_, keySteer, ramp);
    } else {
        switch (settings.steeringMode()) {
            case SteeringMode::TouchButtons:
                // With no button or both held the target is 0, so the steering ramps back to
                // centre.
                steer_ = moveTowards(steer_, (rightHeld_ ? 1.0f : 0.0f) - (leftHeld_ ? 1.0f : 0.0f), ramp);
                break;
            case SteeringMode::Tilt:
                // Tilt and wheel positions are taken over directly without the ramp, since they
                // are already continuous; the ramp would only add lag.
                steer_ = tiltSteer(input.acceleration().x, settings.tiltSensitivity, settings.tiltDeadZone);
                break;
            case SteeringMode::SteeringWheel:
                steer_ = clamp(input.axis(settings.steeringWheelAxis), -1.0f, 1.0f);
                break;
        }
    }
    c.steer = steer_;
    return c;
}

void VehicleController::onDisable() { releaseTouchControls(); }

// The order matters: the controls give the demand, the setups give the chassis, and both must be
// ready before the chassis steps. Without a physics world or a dynamic body it returns early, and
// the members keep the values of the last step that ran.
void VehicleController::fixedUpdate() {
    const float dt = world().deltaTime();
    const std::optional<Body> body = bodyOf();
    if (!world().system<PhysicsSystem>() || !body || body->rigidbody->isKinematic) {
        // The flag limits the warning to one log line instead of one per physics step.
        if (!warned_) {
            log().warning(describe() + ": drives only with an installed physics world and a dynamic Rigidbody");
            warned_ = true;
        }
        return;
    }
    // Without elapsed time there is nothing to integrate; NaN is caught by the same test.
    if (!(dt > 0)) return;

    if (canControl) {
        controls_ = readControls(dt);
    } else {
        // With control withdrawn the steering still eases back to centre at its usual rate, and
        // the pedals drop to zero at once.
        releaseTouchControls();
        steer_ = moveTowards(steer_, 0, std::max(steerSpeed, 0.0f) * dt);
        controls_ = DriverControls{};
        controls_.steer = steer_;
    }
    const float ahead = forwardSpeed();
    // `ahead` is measured once and used for pedals, steering limit and wheel commands, so all
    // three agree on the speed within a step.
    demand_ = resolvePedals(controls_, ahead, reverseSwitchSpeed);
    if (!canControl) demand_.handbrake = true;  // parked while nobody drives

    const WheelSetups setups = wheelSetups(*body);
    // Must come before the step below, because this call creates the chassis on the first run.
    ensureChassis(setups);
    // The input is a share of the limit at this speed: 0.5 with a limit of 30 degrees turns the
    // wheels by 15.
    steerDegrees_ = steer_ * steerAngleLimit(maxSteerAngle, ahead, topSpeed, highSpeedSteerShare);

    Rigidbody& rigidbody = *body->rigidbody;
    ChassisState state{body->centerOfMass, body->rotation,      rigidbody.velocity(),
                       rigidbody.angularVelocity(), positiveOr(rigidbody.mass, 1), body->localInertia};
    state.forceCentreDrop = forceCentreDrop(setups);
    const WheelCommands commands = wheelCommands(ahead, setups.front().radius);
    // Nothing moves while the wheels look for the ground: one transform sync serves the four ray casts.
    PhysicsSystem::QueryBatch batch(*world().system<PhysicsSystem>());
    const VelocityChange change = runtime_.chassis->step(state, commands, dt);
    // The chassis was given mass and inertia in its state and returns finished velocity changes.
    // VelocityChange mode applies them without dividing by mass or inertia a second time.
    rigidbody.addForce(change.linear, ForceMode::VelocityChange);
    rigidbody.addTorque(change.angular, ForceMode::VelocityChange);
}

void VehicleController::ensureChassis(const WheelSetups& setups) {
    // The chassis holds each wheel's suspension length and spin, so it is kept while the setups
    // are equal. Any changed value builds a new one, which loses that wheel state; changing a
    // tuning field every step would do so every step.
    if (runtime_.chassis && std::ranges::equal(runtime_.chassis->setup(), setups)) return;
    runtime_.chassis = std::make_unique<RaycastChassis>(setups, [this](Vec3 from, Vec3 to) -> std::optional<GroundHit> {
        PhysicsSystem* physics = world().system<PhysicsSystem>();
        if (!physics) return std::nullopt;
        QueryFilter filter;
        // Read at each ray cast and not part of the setups, so new ground layers apply without a
        // new chassis.
        filter.mask = groundLayers;
        filter.triggers = QueryTriggers::Ignore;
        // Keeps the rays from hitting the car's own colliders and taking them for ground.
        filter.ignoreAttachedTo = &gameObject();
        return probeGround(*physics, from, to, filter);
    });
}

VehicleController::WheelCommands VehicleController::wheelCommands(float ahead, float radius) const {
    float driveForce = 0;
    if (engineRunning && demand_.drive != 0) {
        const bool reversing = demand_.drive < 0;
        // In reverse the sign is flipped, so the share is judged by the speed in the direction of
        // drive against the limit for that direction. Rolling back at 3 while reversing counts as
        // 3.
        const float share = torqueShare(reversing ? -ahead : ahead, reversing ? reverseSpeed : topSpeed);
        // This is the force of each driven wheel, not a total to divide, so more driven wheels
        // push harder. A torque of 600 at share 0.5 and radius 0.3 gives 1000 per wheel. The
        // radius from wheelSetups is at least kMinWheelRadius.
        driveForce = demand_.drive * std::max(maxMotorTorque, 0.0f) * share / radius;
    }
    // Also true with the engine off, or when the torque share has dropped to 0 at the speed limit;
    // the coast brake then slows the car.
    const bool idle = driveForce == 0 && demand_.brake == 0;
    WheelCommands commands{};
    for (int i = 0; i < 4; ++i) {
        WheelCommand& w = commands[i];
        const bool handbraked = demand_.handbrake && !isFrontWheel(i);
        float brakeTorque = demand_.brake * std::max(maxBrake, 0.0f);
        // The brakes combine by the larger value, not the sum: half of a 2000 brake with a 1500
        // handbrake gives 1500 on a rear wheel and 1000 on a front one.
        if (handbraked) brakeTorque = std::max(brakeTorque, handbrakeTorque);
        if (idle) brakeTorque = std::max(brakeTorque, coastBrake);
        w.brakeForce = std::max(brakeTorque, 0.0f) / radius;
        // A wheel with engine force takes no brake, so a handbraked wheel is not driven.
        if (isDriven(driveType, i) && !handbraked) w.engineForce = driveForce;
        if (isFrontWheel(i)) w.steerRadians = steerDegrees_ * kDegToRad;
    }
    return commands;
}

float VehicleController::forceCentreDrop(const WheelSetups& setups) const {
    // Height of the centre of mass above the wheels' contact points at rest.
    float height = 0;
    // The connection is relative to the centre of mass, so a contact point lies radius +
    // restLength below it. Radius 0.3, rest length 0.2 and connection y -0.1 give 0.6.
    for (const WheelSetup& w : setups) height += w.radius + w.restLength - w.connection.y;
    height /= static_cast<float>(setups.size());
    // Full weight transfer leaves a drop of 0, and none gives the whole height. A height of 0.6
    // with weightTransfer 0.25 gives 0.45. A centre of mass below the contact points counts as 0.
    return std::max(height, 0.0f) * (1 - clamp01(weightTransfer));
}

void VehicleController::update() { poseWheelModels(); }

// Places the models from the body's present pose and the wheel state of the last physics step.
// Until a chassis exists they stay where they were put.
void VehicleController::poseWheelModels() {
    if (!runtime_.chassis) return;
    const Ref<GameObject>* models[4] = {&frontLeftModel, &frontRightModel, &rearLeftModel, &rearRightModel};
    const std::optional<Body> body = bodyOf();
    if (!body) return;
    for (std::size_t i = 0; i < 4 && i < runtime_.chassis->wheelCount(); ++i) {
        GameObject* model = models[i]->get();
        // Models are optional, and a wheel without one still carries and drives the car.
        if (!model) continue;
        const WheelSetup& setup = runtime_.chassis->setup()[i];
        const WheelState state = runtime_.chassis->wheel(i);
        const Vec3 centerLocal = setup.connection - Vec3(0, state.suspensionLength, 0);
        // The right-hand rotation applies first, so the wheel spins about its axle and the
        // spinning wheel is then steered. In the other order the axle would not follow the
        // steering.
        const Quat turn = angleAxisRadians(state.steerRadians, kWorldUp) * angleAxisRadians(state.spinRadians, kWorldRight);
        // Sets the world pose outright and discards the model's own rotation, so a model needs its
        // axle along its local right axis and its origin at the wheel centre.
        model->setPositionAndRotation(body->centerOfMass + body->rotation * centerLocal, body->rotation * turn);
    }
}

}  // namespace mg
