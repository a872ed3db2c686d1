// Physics costs: one step of a level with 1,000 trigger volumes and 100 moving bodies, against a plain
// brute-force overlap test of the same boxes; ray casts and a character move in the same field.
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace mg;

namespace {

constexpr float kStep = 0.02f;
constexpr int kGrid = 10;          // 10 x 10 x 10 trigger volumes
constexpr float kSpacing = 2.0f;   // one unit wide, one unit apart
constexpr int kBodies = 100;
// Works out to 10 * 2 / 2 = 10, so the field spans -10 to 10 on each axis.
constexpr float kHalfField = kGrid * kSpacing / 2;

// Counts what it hears, so that delivery does real work.
class EventCounter : public Component {
public:
    long events = 0;
    void onTriggerEnter(Collider&) override { ++events; }
    void onTriggerStay(Collider&) override { ++events; }
    void onTriggerExit(Collider&) override { ++events; }
};

// The half-cell offset centres the grid on the origin: index 0 gives 0.5 * 2 - 10 = -9 and index 9
// gives 9.
Vec3 cellCenter(int i, int j, int k) {
    return Vec3((i + 0.5f) * kSpacing - kHalfField, (j + 0.5f) * kSpacing - kHalfField,
                (k + 0.5f) * kSpacing - kHalfField);
}

// The scene shared by the engine benchmarks. `world` must stay declared before `physics`, whose
// initializer uses it; the two vectors hold plain pointers to components created through that
// world.
struct Field {
    World world;
    PhysicsSystem& physics = installPhysics(world);
    std::vector<Rigidbody*> bodies;
    std::vector<EventCounter*> counters;

    explicit Field(bool triggers = true) {
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j)
                for (int k = 0; k < kGrid; ++k) {
                    GameObject& o = world.createObject("Zone");
                    o.setPosition(cellCenter(i, j, k));
                    auto& c = o.addComponent<Collider>();
                    c.isTrigger = triggers;
                    // Counters go on zones and bodies alike, so events() adds up what both sides
                    // of a touch hear.
                    counters.push_back(&o.addComponent<EventCounter>());
                }
        // The fixed seed and the order of the draws, position then speed for each body, match the
        // brute-force baseline; change them in both places or the two no longer start from like
        // scenes.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> place(-kHalfField, kHalfField), speed(-6, 6);
        for (int b = 0; b < kBodies; ++b) {
            GameObject& o = world.createObject("Body");
            o.setPosition(Vec3(place(rng), place(rng), place(rng)));
            auto& c = o.addComponent<Collider>();
            c.size = Vec3(0.5f);
            auto& rb = o.addComponent<Rigidbody>();
            rb.useGravity = false;
            rb.setVelocity(Vec3(speed(rng), speed(rng), speed(rng)));
            bodies.push_back(&rb);
            counters.push_back(&o.addComponent<EventCounter>());
        }
        // Takes in the new transforms here, so that the timed loops don't pay for the scene's
        // setup.
        physics.syncTransforms();
    }

    // Bodies bounce off the field's bounds so that the scene keeps moving through the volumes.
    void bounce() {
        for (Rigidbody* rb : bodies) {
            const Vec3 p = rb->gameObject().position();
            Vec3 v = rb->velocity();
            // Only an outward velocity is flipped. A body at x = 10.1 moving at 3 turns to -3 and
            // is at 10.04 after the next step, still outside; without the sign test it would be
            // turned outward again.
            for (int a = 0; a < 3; ++a)
                if ((p[a] > kHalfField && v[a] > 0) || (p[a] < -kHalfField && v[a] < 0)) v[a] = -v[a];
            rb->setVelocity(v);
        }
    }

    long events() const {
        long n = 0;
        for (auto* c : counters) n += c->events;
        return n;
    }
};

void BM_PhysicsStep_1000Triggers_100Bodies(benchmark::State& state) {
    Field field;
    for (int i = 0; i < 50; ++i) {  // settle the broadphase
        field.physics.fixedStep(kStep);
        field.bounce();
    }
    // Taken after the settling steps, so their events stay out of the per-step figure.
    const long before = field.events();
    for (auto _ : state) {
        field.physics.fixedStep(kStep);
        field.bounce();
    }
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(field.events() - before) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep_1000Triggers_100Bodies)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep_1000StaticBoxes_100Bodies(benchmark::State& state) {
    // With `isTrigger` off the same 1,000 boxes are solid, so this run measures contacts where the
    // one above measures trigger overlaps.
    Field field(false);
    for (int i = 0; i < 50; ++i) {
        field.physics.fixedStep(kStep);
        field.bounce();
    }
    for (auto _ : state) {
        field.physics.fixedStep(kStep);
        field.bounce();
    }
}
BENCHMARK(BM_PhysicsStep_1000StaticBoxes_100Bodies)->Unit(benchmark::kMicrosecond);

// Baseline: the same boxes as plain AABBs, moved by v * dt, every body tested against every volume.
struct Aabb {
    Vec3 min, max;
};

// Boxes overlap when their ranges meet on all three axes. The comparisons are inclusive, so faces
// that just touch count: a zone ending at -8.5 meets a body starting at -8.5.
bool overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
           a.min.z <= b.max.z && a.max.z >= b.min.z;
}

void BM_Baseline_BruteForceAabbOverlap_1000x100(benchmark::State& state) {
    std::vector<Aabb> zones;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j)
            for (int k = 0; k < kGrid; ++k) {
                const Vec3 c = cellCenter(i, j, k);
                // Half sizes of 0.5 here and 0.25 for the bodies below stand for the engine
                // scene's unit zones and 0.5-wide bodies.
                zones.push_back({c - Vec3(0.5f), c + Vec3(0.5f)});
            }
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-kHalfField, kHalfField), speed(-6, 6);
    std::vector<Vec3> position(kBodies), velocity(kBodies);
    for (int b = 0; b < kBodies; ++b) {
        position[b] = Vec3(place(rng), place(rng), place(rng));
        velocity[b] = Vec3(speed(rng), speed(rng), speed(rng));
    }
    long touching = 0;
    for (auto _ : state) {
        for (int b = 0; b < kBodies; ++b) {
            position[b] += velocity[b] * kStep;
            for (int a = 0; a < 3; ++a)
                if ((position[b][a] > kHalfField && velocity[b][a] > 0) ||
                    (position[b][a] < -kHalfField && velocity[b][a] < 0))
                    velocity[b][a] = -velocity[b][a];
            const Aabb box{position[b] - Vec3(0.25f), position[b] + Vec3(0.25f)};
            // Makes 1,000 * 100 = 100,000 tests per step. A pair is added again on every step it
            // overlaps, so the counter reports overlapping pairs per step, not new touches.
            for (const Aabb& z : zones) touching += overlaps(box, z);
        }
        benchmark::DoNotOptimize(touching);
    }
    state.counters["pairs/step"] =
        benchmark::Counter(static_cast<double>(touching) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Baseline_BruteForceAabbOverlap_1000x100)->Unit(benchmark::kMicrosecond);

// Every query first takes in transform changes: this is that cost alone for the 1,100 colliders.
void BM_SyncTransforms_1100Colliders(benchmark::State& state) {
    // Nothing moves between iterations, so this times a sync that finds the transforms as the
    // constructor's sync left them.
    Field field;
    for (auto _ : state) field.physics.syncTransforms();
}
BENCHMARK(BM_SyncTransforms_1100Colliders)->Unit(benchmark::kMicrosecond);

void BM_Raycast_AcrossTheField(benchmark::State& state) {
    Field field;
    // Argument 0 ignores triggers, which leaves only the bodies to hit; argument 1 lets the zones
    // count too.
    const QueryTriggers triggers = state.range(0) ? QueryTriggers::Collide : QueryTriggers::Ignore;
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        // The ray starts at x = -11 in the gap between zone rows and climbs 0.01 per unit, so y
        // reaches 0.3 + 20 * 0.01 = 0.5 near x = 9. There it meets the underside of the last zone
        // in the row above, after crossing nearly the whole field, unless a body is in the way.
        hits += raycast(field.world, Vec3(-kHalfField - 1, 0.3f, 0.7f), Vec3(1, 0.01f, 0), 100, hit, LayerMask::all(),
                        triggers);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast_AcrossTheField)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CharacterMove_InTheField(benchmark::State& state) {
    Field field;
    GameObject& ground = field.world.createObject("Floor");
    // The floor is one unit thick, so its top lies at -10, the height where the player starts.
    ground.setPosition(Vec3(0, -kHalfField - 0.5f, 0));
    ground.addComponent<Collider>().size = Vec3(100, 1, 100);
    GameObject& player = field.world.createObject("Player");
    player.setPosition(Vec3(0, -kHalfField, 0));
    auto& cc = player.addComponent<CharacterController>();
    cc.center = Vec3(0, 1, 0);
    // One full step before timing keeps first-step work out of the measured moves.
    field.world.step(kStep);
    float dir = 1;
    for (auto _ : state) {
        // The small downward part presses the character towards the floor on each move. The world
        // isn't stepped in this loop, so the bodies stay where they are.
        cc.move(Vec3(0.05f * dir, -0.01f, 0.02f));
        // Turning back past 8 keeps the walk inside the field along x; the first turn takes about
        // 8 / 0.05 = 160 unhindered moves.
        if (std::abs(player.position().x) > 8) dir = -dir;
    }
}
BENCHMARK(BM_CharacterMove_InTheField)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
