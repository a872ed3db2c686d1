// Sampling animated objects each frame: N doors whose animators play a clip that moves, turns and scales them,
// next to the same curves evaluated and written plainly (a loop over keyframe arrays).
#include "bench/bench_main.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/register_anim.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace mg;

namespace {

constexpr float kFrame = 1.0f / 60;

AnimationCurve curveOf(const char* property, std::vector<CurveKey> keys) {
    AnimationCurve c;
    c.property = property;
    c.keys = std::move(keys);
    parseCurveProperty(c);
    return c;
}

AnimatorController swingingDoor() {
    AnimatorState swing;
    swing.name = "Swing";
    swing.length = 2;
    swing.loop = true;
    swing.curves = {curveOf("position", {{0, {0, 0, 0, 0}}, {1, {0, 3, 0, 0}}, {2, {0, 0, 0, 0}}}),
                    curveOf("rotation", {{0, {0, 0, 0, 0}}, {2, {0, 360, 0, 0}}}),
                    curveOf("scale", {{0, {1, 1, 1, 0}}, {1, {1, 2, 1, 0}}, {2, {1, 1, 1, 0}}})};
    AnimatorController c;
    c.layers = {AnimatorLayer{"Base", {swing}, "", {}}};
    return c;
}

void BM_AnimatorSampling(benchmark::State& state) {
    World world;
    installAnimation(world);
    const AnimatorController controller = swingingDoor();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = world.createObject("Door");
        o.setActive(false);
        o.addComponent<Animator>().controller = controller;
        o.setActive(true);
    }
    world.step(kFrame);
    for (auto _ : state) world.step(kFrame);
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorSampling)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same three curves per object, sampled by a linear search over plain arrays and written to plain poses.
void BM_PlainCurveSampling(benchmark::State& state) {
    struct Plain {
        Vec3 position{};
        Quat rotation{};
        Vec3 scale{1, 1, 1};
    };
    const AnimatorController controller = swingingDoor();
    const auto& curves = controller.layers[0].states[0].curves;
    std::vector<Plain> objects(static_cast<std::size_t>(state.range(0)));
    float t = 0;
    for (auto _ : state) {
        t = std::fmod(t + kFrame, 2.0f);
        for (auto& o : objects) {
            const auto p = sampleCurve(curves[0], t);
            const auto r = sampleCurve(curves[1], t);
            const auto s = sampleCurve(curves[2], t);
            o.position = Vec3(p[0], p[1], p[2]);
            o.rotation = Quat(r[3], r[0], r[1], r[2]);
            o.scale = Vec3(s[0], s[1], s[2]);
        }
        benchmark::DoNotOptimize(objects.data());
    }
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainCurveSampling)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Every class is registered before the first World, as in the game.
int main(int argc, char** argv) {
    mg::registerAnimTypes();
    return mg::bench::runWithRegistryFrozen(argc, argv);
}
