/*
 * Works out what suspension, engine, brakes and tyres do to a car in one step, by running Bullet's
 * vehicle on a private body that is added to no dynamics world. The constructor fixes the wheels
 * and the ground query. Each step overwrites the body's pose, mass and velocities from the caller,
 * runs the vehicle and returns only the difference in velocity, so the body's own motion does not
 * carry over. Wheel state such as the roll angle does persist, and wheel() reads it as the last
 * run left it.
 */
#include "platform/packages/vehicle/raycast_chassis.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>

namespace mg {

namespace {

btVector3 bt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
Vec3 vec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
// btQuaternion takes w last, whereas Quat's constructor takes it first.
btQuaternion bt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Lets Bullet's vehicle cast its wheel rays through the caller's ground query; an empty query
// means no ground anywhere.
class QueryRaycaster : public btVehicleRaycaster {
public:
    explicit QueryRaycaster(RaycastChassis::GroundQuery query) : query_(std::move(query)) {}

    // The vehicle only checks the returned pointer for null: the ground always counts as a fixed body.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        if (!query_) return nullptr;
        const std::optional<GroundHit> hit = query_(vec(from), vec(to));
        if (!hit) return nullptr;
        result.m_hitPointInWorld = bt(hit->point);
        btVector3 normal = bt(hit->normal);
        // A normal of almost no length cannot be normalized, so straight up takes its place.
        result.m_hitNormalInWorld = normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized();
        result.m_distFraction = std::clamp(hit->fraction, 0.0f, 1.0f);
        return this;
    }

private:
    RaycastChassis::GroundQuery query_;
};

// The mass and inertia here are placeholders that step() replaces before the vehicle runs.
btRigidBody::btRigidBodyConstructionInfo standInInfo() {
    return btRigidBody::btRigidBodyConstructionInfo(1, nullptr, nullptr, btVector3(1, 1, 1));
}

}  // namespace

// Members are built in the order of declaration, and `vehicle` is given pointers to `body` and
// `raycaster`, so it must stay last. The same pointers are why an Impl must not be moved or
// copied.
struct RaycastChassis::Impl {
    explicit Impl(GroundQuery ground)
        : raycaster(std::move(ground)), body(standInInfo()), vehicle(tuning, &body, &raycaster) {}
    QueryRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    btRigidBody body;
    btRaycastVehicle vehicle;
};

RaycastChassis::RaycastChassis(std::span<const WheelSetup> wheels, GroundQuery ground)
    : setup_(wheels.begin(), wheels.end()), impl_(std::make_unique<Impl>(std::move(ground))) {
    btRaycastVehicle& v = impl_->vehicle;
    v.setCoordinateSystem(0, 1, 2);  // right +X, up +Y, forward +Z
    for (const WheelSetup& w : wheels) {
        btRaycastVehicle::btVehicleTuning t;
        t.m_suspensionStiffness = w.stiffness;
        t.m_suspensionCompression = w.compression;
        t.m_suspensionDamping = w.damping;
        // Bullet wants centimetres and allows this travel both ways from rest: a rest length of
        // 0.3 gives 30, so the suspension ranges from 0 to 0.6.
        t.m_maxSuspensionTravelCm = w.restLength * 100;
        t.m_frictionSlip = w.friction;
        t.m_maxSuspensionForce = w.maxForce;
        // An axle along -X makes the wheel roll toward +Z.
        btWheelInfo& info = v.addWheel(bt(w.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0), w.restLength,
                                       w.radius, t, w.front);
        info.m_wheelsDampingRelaxation = w.damping;
        info.m_wheelsDampingCompression = w.compression;
        // The tuning struct has no roll influence, so it is set on the wheel once that is added.
        info.m_rollInfluence = w.rollInfluence;
    }
}

// Defined here because destroying the unique_ptr needs the complete Impl.
RaycastChassis::~RaycastChassis() = default;

std::size_t RaycastChassis::wheelCount() const { return setup_.size(); }

VelocityChange RaycastChassis::step(const ChassisState& state, std::span<const WheelCommand> commands, float dt) {
    // Such input makes the step a no-op with zero change, and the wheels keep the state of the
    // last run. Written as negated tests, the checks on dt and mass reject NaN too.
    if (!(dt > 0) || !(state.mass > 0) || !std::isfinite(state.mass) || !finite(state.centerOfMass) ||
        !finite(state.velocity) || !finite(state.angularVelocity))
        return {};
    const Quat rotation = glm::normalize(state.rotation);
    const float drop = std::isfinite(state.forceCentreDrop) ? std::max(state.forceCentreDrop, 0.0f) : 0.0f;
    // The stand-in's centre sits `drop` lower; its velocity there keeps every point's velocity as it is.
    const Vec3 offset = rotation * Vec3(0, -drop, 0);
    // Velocity of a point on a turning body: upright, with a drop of 0.5 and 2 rad/s about +X, the
    // lower centre moves at -1 along Z relative to the real one.
    const Vec3 velocity = state.velocity + glm::cross(state.angularVelocity, offset);
    btRigidBody& body = impl_->body;
    // Mass and inertia go in before the transform, because setting the transform rebuilds the
    // world inertia tensor from them.
    body.setMassProps(state.mass, bt(state.localInertia));
    body.setCenterOfMassTransform(btTransform(bt(rotation), bt(state.centerOfMass + offset)));
    body.setLinearVelocity(bt(velocity));
    body.setAngularVelocity(bt(state.angularVelocity));

    btRaycastVehicle& v = impl_->vehicle;
    for (int i = 0; i < v.getNumWheels(); ++i) {
        const WheelCommand c = static_cast<std::size_t>(i) < commands.size() ? commands[i] : WheelCommand{};
        // The body's origin sits `drop` lower, so the connection is raised by as much to keep the
        // wheel's place on the car.
        v.getWheelInfo(i).m_chassisConnectionPointCS = bt(setup_[i].connection + Vec3(0, drop, 0));
        v.applyEngineForce(std::isfinite(c.engineForce) ? c.engineForce : 0, i);
        // The vehicle takes the brake as the largest impulse of one step.
        v.setBrake(std::isfinite(c.brakeForce) ? std::max(c.brakeForce, 0.0f) * dt : 0, i);
        v.setSteeringValue(std::isfinite(c.steerRadians) ? c.steerRadians : 0, i);
    }
    // The vehicle acts through impulses, which change the body's velocities at once, so they can
    // be read right after without a world step.
    v.updateVehicle(dt);

    // An impulse changes the velocity of every point of the body alike, so the stand-in's change is the car's.
    VelocityChange change{vec(body.getLinearVelocity()) - velocity,
                          vec(body.getAngularVelocity()) - state.angularVelocity};
    // A run that ends in NaN or infinity reports no change, which keeps it out of the car's
    // Rigidbody.
    if (!finite(change.linear) || !finite(change.angular)) return {};
    return change;
}

WheelState RaycastChassis::wheel(std::size_t index) const {
    const btRaycastVehicle& v = impl_->vehicle;
    if (index >= static_cast<std::size_t>(v.getNumWheels())) return {};
    const btWheelInfo& w = v.getWheelInfo(static_cast<int>(index));
    WheelState s;
    s.grounded = w.m_raycastInfo.m_isInContact;
    // A point on the ground only while `grounded` is true.
    s.contactPoint = vec(w.m_raycastInfo.m_contactPointWS);
    s.suspensionLength = w.m_raycastInfo.m_suspensionLength;
    s.spinRadians = w.m_rotation;
    s.steerRadians = w.m_steering;
    s.suspensionForce = w.m_wheelsSuspensionForce;
    return s;
}

// For mass 1200 and size (2, 1, 4) the squares are (4, 1, 16), giving 100 * (17, 20, 5) = (1700,
// 2000, 500).
Vec3 boxInertia(float mass, Vec3 size) {
    const Vec3 s = size * size;
    return mass / 12.0f * Vec3(s.y + s.z, s.x + s.z, s.x + s.y);
}

Vec3 sphereInertia(float mass, float radius) { return Vec3(0.4f * mass * radius * radius); }

}  // namespace mg
