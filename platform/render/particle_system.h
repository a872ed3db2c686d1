#pragma once
// ParticleSystem: an effect (smoke, sparks, blood, a cloud). Headless it keeps the effect's timing: it emits
// `emissionRate` particles a second for `duration` seconds (for ever when looping), each living
// `startLifetime` seconds. Runs in scaled game time: at time scale 0 the effect freezes.
//
// - With `playOnAwake` it plays whenever it becomes active and enabled: effects play when their object is
//   activated. Deactivating the object stops it and clears its particles.
// - `startRotation3D` is in degrees about x, y and z (like every angle of the engine).
#include "platform/core/component.h"
#include "platform/math/types.h"

#include <optional>

namespace mg {

class ParticleSystem : public Component {
public:
    static void reflect(ClassBuilder<ParticleSystem>& c);

    // Starts from the beginning, unless it is already playing. Refused (one log line) while not active and
    // enabled.
    void play();
    // Stops emitting and clears the particles.
    void stop();

    // Emitting, or particles still alive.
    bool isPlaying() const;
    bool isEmitting() const;
    // Seconds into the current cycle of `duration`; 0 when stopped.
    float time() const;
    // Particles emitted since play(), and those of them still alive.
    long emittedCount() const;
    long particleCount() const;

    void onEnable() override;
    void onDisable() override;

    // ---- fields ----
    float duration = 5;          // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;     // seconds a particle lives
    float startSize = 1;         // world units
    Vec3 startRotation3D{0, 0, 0};  // degrees
    float emissionRate = 10;     // particles per second

private:
    double elapsed() const;
    long emittedUntil(double seconds) const;

    std::optional<double> startedAt_;  // game time of play()
};

}  // namespace mg
