#pragma once
// CharacterController: the player on foot. An upright capsule (radius, height, center; the object's rotation does
// not tilt it) that moves only through move() / simpleMove(): it is stopped by solid colliders, slides along
// walls, climbs steps up to `stepOffset` and slopes up to `slopeLimit`, and passes through trigger volumes
// (which report enter / stay / exit for it at the physics steps). Dynamic bodies are pushed out of it.
//
// It is a Collider (trigger events hand it over as the other side), always a solid capsule: the inherited
// shape, size, isTrigger and meshVertices fields are not used.
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

#include <cstdint>
#include <optional>

namespace mg {

enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class CharacterController : public Collider {
public:
    CharacterController();

    float slopeLimit = 45;     // degrees: steeper ground is not walkable
    float stepOffset = 0.3f;   // world units: steps up to this height are climbed
    float skinWidth = 0.02f;   // world units kept between the capsule and what it touches

    // Moves by `motion` (world units) with collisions. Returns where it touched something during the move.
    CollisionFlags move(Vec3 motion);
    // Moves horizontally at `speed` (units per second; its y is ignored) for the current frame time, with
    // gravity: the fall speed grows while in the air and resets on landing. Returns isGrounded().
    bool simpleMove(Vec3 speed);

    // Standing on walkable ground after the last move.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The displacement of the last move divided by the frame time (zero at frame time 0).
    Vec3 velocity() const { return velocity_; }

    bool keepsUpright() const override { return true; }
    void onEnable() override;

    static void reflect(ClassBuilder<CharacterController>& c);

private:
    // Everything a move's result depends on besides the physics world around it.
    struct MoveInputs {
        Pose pose;
        Vec3 center, motion;
        float radius, height, skinWidth, slopeLimit, stepOffset;
        bool wasGrounded;
    };
    struct MoveResult {
        Vec3 end;
        CollisionFlags flags;
        bool grounded;
    };
    // The last move with collisions: standing still (or walking into the same wall) where nothing changed
    // within reach of its sweeps, the same sweeps would give the same result, so it is taken again.
    struct RememberedMove {
        MoveInputs inputs;
        MoveResult result;
        const PhysicsSystem* physics;
        std::uint64_t revision;          // of the physics world before its sweeps
        PhysicsSystem::QueryBox reach;   // where its sweeps looked
    };
    static bool sameInputs(const MoveInputs& a, const MoveInputs& b);

    std::optional<RememberedMove> lastMove_;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0, 0, 0};
    float fallSpeed_ = 0;  // simpleMove's vertical speed, negative when falling
};

}  // namespace mg
