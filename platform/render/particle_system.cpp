/*
 * Works out a particle effect's state from one stored start time instead of simulating particles.
 * play() records the current game time in startedAt_, stop() clears it, and the queries compute
 * their answers from the elapsed time and the fields on the spot. Changing emissionRate during a
 * run therefore recounts that run from its beginning.
 */
#include "platform/render/particle_system.h"

#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {
// Summed frame times land a hair short of round figures.
constexpr double kTolerance = 1e-6;
}  // namespace

void ParticleSystem::reflect(ClassBuilder<ParticleSystem>& c) {
    c.field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSize", &ParticleSystem::startSize)
        .field("startRotation3D", &ParticleSystem::startRotation3D)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .op("play", &ParticleSystem::play)
        .op("stop", &ParticleSystem::stop);
}

double ParticleSystem::elapsed() const { return startedAt_ ? world().time().time - *startedAt_ : 0.0; }

long ParticleSystem::emittedUntil(double seconds) const {
    // Written as a negation so that a NaN rate also gives 0.
    if (seconds < 0 || !(emissionRate > 0)) return 0;
    const double emitting = loop ? seconds : std::min(seconds, static_cast<double>(duration));
    // A particle due exactly now counts, even when summed frame times land a hair short of it.
    return static_cast<long>(std::floor(emitting * emissionRate + 1e-4));
}

void ParticleSystem::play() {
    if (!isActiveAndEnabled()) {
        log().info(describe() + ": play: the effect is not active");
        return;
    }
    if (isPlaying()) return;
    startedAt_ = world().time().time;
}

void ParticleSystem::stop() { startedAt_.reset(); }

bool ParticleSystem::isEmitting() const {
    return startedAt_ && (loop || elapsed() + kTolerance < duration);
}

bool ParticleSystem::isPlaying() const {
    // A negative lifetime counts as zero here, so it cannot end the effect before emission ends.
    return startedAt_ && (loop || elapsed() + kTolerance < duration + std::max(0.0f, startLifetime));
}

float ParticleSystem::time() const {
    if (!startedAt_) return 0;
    const double t = elapsed();
    // A zero duration would make fmod return NaN. With duration 5, an elapsed time of 12 gives 2.
    if (loop && duration > 0) return static_cast<float>(std::fmod(t, static_cast<double>(duration)));
    return static_cast<float>(std::min(t, static_cast<double>(duration)));
}

long ParticleSystem::emittedCount() const { return startedAt_ ? emittedUntil(elapsed()) : 0; }

long ParticleSystem::particleCount() const {
    if (!startedAt_) return 0;
    const double t = elapsed();
    // Particles emitted more than startLifetime ago are dead, so their count is subtracted.
    // Looping at rate 10 with lifetime 5, t = 8 gives 80 - 30 = 50.
    return emittedUntil(t) - emittedUntil(t - startLifetime);
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() { stop(); }

}  // namespace mg
