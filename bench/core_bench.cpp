// Engine core costs, each next to the same work written plainly so the engine's overhead reads as a ratio.
#include "platform/core/world.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <queue>
#include <vector>

using namespace mg;

namespace {

class Ticker : public Component {
public:
    int ticks = 0;
    void update() override { ++ticks; }
};

// ---- per-frame calls ----

void BM_WorldStep_10kUpdatingComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.createObject("o").addComponent<Ticker>();
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldStep_10kUpdatingComponents)->Unit(benchmark::kMicrosecond);

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};
struct PlainTicker : PlainBase {
    int ticks = 0;
    void update() override { ++ticks; }
};

void BM_Baseline_VirtualCallsOver10kObjects(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < 10000; ++i) objects.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state) {
        for (auto& o : objects) o->update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Baseline_VirtualCallsOver10kObjects)->Unit(benchmark::kMicrosecond);

// A world of 10,000 objects whose components have no per-frame step: they must cost nothing per frame.
class Idle : public Component {};
void BM_WorldStep_10kIdleComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.createObject("o").addComponent<Idle>();
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
}
BENCHMARK(BM_WorldStep_10kIdleComponents)->Unit(benchmark::kMicrosecond);

// ---- routines waiting on timers ----

class Waiter : public Component {
public:
    int resumed = 0;
    Routine waitFor(float seconds) {
        co_await waitSeconds(seconds);
        ++resumed;
    }
};

constexpr int kRoutines = 100000;

void BM_WorldStep_100kRoutinesPending(benchmark::State& state) {
    World world;
    auto& o = world.createObject("waiters");
    auto& w = o.addComponent<Waiter>();
    for (int i = 0; i < kRoutines; ++i) w.startRoutine(w.waitFor(1e6f));
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
    if (w.resumed != 0) state.SkipWithError("routines resumed early");
}
BENCHMARK(BM_WorldStep_100kRoutinesPending)->Unit(benchmark::kMicrosecond);

void BM_WorldStep_100kRoutinesResumeInOneFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        auto& o = world.createObject("waiters");
        auto& w = o.addComponent<Waiter>();
        for (int i = 0; i < kRoutines; ++i) w.startRoutine(w.waitFor(0.01f));
        state.ResumeTiming();
        world.step(1.0f / 60);
        state.PauseTiming();
        if (w.resumed != kRoutines) state.SkipWithError("not all resumed");
        state.ResumeTiming();
    }
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldStep_100kRoutinesResumeInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline: a sorted timer queue of plain callbacks.
struct Timer {
    double due;
    std::uint64_t seq;
    int* counter;
    bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};

void BM_Baseline_TimerQueueResume100k(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        int resumed = 0;
        std::priority_queue<Timer, std::vector<Timer>, std::greater<>> queue;
        for (int i = 0; i < kRoutines; ++i) queue.push(Timer{0.01, static_cast<std::uint64_t>(i), &resumed});
        state.ResumeTiming();
        while (!queue.empty() && queue.top().due <= 1.0 / 60) {
            ++*queue.top().counter;
            queue.pop();
        }
        benchmark::DoNotOptimize(resumed);
    }
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Baseline_TimerQueueResume100k)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
