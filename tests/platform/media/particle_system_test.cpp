// Particle effects: their timing, their emission count, and playing when their object is activated.
#include "media_fixture.h"

#include "platform/render/particle_system.h"

using namespace mg;
using namespace mg::test;

namespace {

// Steps particle effects frame by frame and compares their counts with rate times time. Emission
// ends at the duration, but an effect counts as playing until its last particle has died.
// Activation starts an effect from zero when playOnAwake is set, deactivation stops it, and a
// frozen time scale holds it.
class Particles : public MediaTest {
protected:
    // These settings give 20 particles in all: 2 s at 10 a second. The last ones live 1 s more, so
    // the effect ends at 3 s, frame 180.
    ParticleSystem& blast(bool playOnAwake = true) {
        return authored<ParticleSystem>("Blast", [&](ParticleSystem& p) {
            p.duration = 2;
            p.loop = false;
            p.startLifetime = 1;
            p.emissionRate = 10;
            p.playOnAwake = playOnAwake;
        });
    }
};

struct TimingCase {
    // Counted from the start of the effect, not from the row before.
    int frame;
    bool emitting;
    bool playing;
    long emitted;
    long alive;
};

TEST_F(Particles, OneShotEffectEmitsForItsDurationAndPlaysUntilItsLastParticleDies) {
    ParticleSystem& p = blast();
    // 2 s of emission at 10 a second, each particle living 1 s.
    const std::vector<TimingCase> table = {
        {30, true, true, 5, 5},     // 0.5 s
        {90, true, true, 15, 10},   // 1.5 s: the first half second's particles have died
        {120, false, true, 20, 10}, // 2 s: emission over
        {150, false, true, 20, 5},
        {180, false, false, 20, 0},
    };
    int at = 0;
    for (const auto& row : table) {
        // Steps just the difference, for example 90 - 30 = 60 frames, so the rows must be in
        // ascending order.
        frames(row.frame - at);
        at = row.frame;
        EXPECT_EQ(p.isEmitting(), row.emitting) << "frame " << row.frame;
        EXPECT_EQ(p.isPlaying(), row.playing) << "frame " << row.frame;
        EXPECT_EQ(p.emittedCount(), row.emitted) << "frame " << row.frame;
        EXPECT_EQ(p.particleCount(), row.alive) << "frame " << row.frame;
    }
    EXPECT_FLOAT_EQ(p.time(), 2) << "the time of an effect that does not loop stops at its duration";
}

TEST_F(Particles, LoopingEffectEmitsUntilStopped) {
    // Looping and playing on activation are left at their defaults, which this test depends on.
    ParticleSystem& p = authored<ParticleSystem>("Smoke", [](ParticleSystem& ps) {
        ps.duration = 1;
        ps.emissionRate = 4;
    });
    frames(330);  // 5.5 s
    EXPECT_TRUE(p.isEmitting());
    // 5.5 s at 4 a second make 22 particles over all rounds, while the time wraps at 1 s and reads
    // 0.5.
    EXPECT_EQ(p.emittedCount(), 22);
    EXPECT_NEAR(p.time(), 0.5f, 1e-3f);
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    // stop() also removes the living particles; it does not let them die out.
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(Particles, EffectPlaysWhenItsObjectIsActivatedAndStopsWhenDeactivated) {
    ParticleSystem& p = blast();
    p.gameObject().setActive(false);
    EXPECT_FALSE(p.isPlaying());
    // This second passes while the effect is off and must not add to the count after activation.
    frames(60);
    p.gameObject().setActive(true);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.emittedCount(), 0) << "started over at its activation";
    frames(30);
    EXPECT_EQ(p.emittedCount(), 5);
}

TEST_F(Particles, WithoutPlayOnAwakeItWaitsForPlay) {
    ParticleSystem& p = blast(false);
    frames(10);
    EXPECT_FALSE(p.isPlaying());
    p.play();
    frames(10);
    // The ten frames before the first play() do not count, and the second play() does not rewind.
    p.play();
    EXPECT_NEAR(p.time(), 10 * kFrame, 1e-4f) << "play while playing goes on";
}

TEST_F(Particles, InactiveEffectCannotPlay) {
    ParticleSystem& p = blast(false);
    p.gameObject().setActive(false);
    p.play();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(world.log().contains("the effect is not active"));
}

TEST_F(Particles, EffectFreezesWithGameTime) {
    ParticleSystem& p = blast();
    frames(30);
    world.setTimeScale(0);
    // Ten seconds at normal speed would outlast the whole effect; frozen, it stays at the 5
    // particles of its first half second.
    frames(600);
    EXPECT_TRUE(p.isEmitting());
    EXPECT_EQ(p.emittedCount(), 5);
}

TEST_F(Particles, StartValuesAreReadFromTheSceneInDegrees) {
    auto& o = world.createObject("Cloud");
    o.setActive(false);
    auto& p = o.addComponent<ParticleSystem>();
    readFields(p, Json::parse(R"({"startSize": 1200, "startRotation3D": [0, 0, 135], "duration": 3})"));
    EXPECT_FLOAT_EQ(p.startSize, 1200);
    // The angle is stored as authored, with no conversion to radians.
    EXPECT_FLOAT_EQ(p.startRotation3D.z, 135);
    EXPECT_FLOAT_EQ(p.duration, 3);
}

}  // namespace
