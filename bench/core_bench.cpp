// Engine core costs, each next to the same work written plainly so the engine's overhead reads as a ratio.
#include "bench/baseline/plain_workers.h"
#include "bench/bench_main.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <coroutine>
#include <memory>
#include <queue>
#include <random>
#include <vector>

using namespace mg;

namespace {

// ---- per-frame calls ----
//
// Both sides do the same: N objects of two classes chosen at random, one virtual update each per frame. The
// engine's components are created in a loop, as a scene load creates them; the baseline's objects are heap
// objects visited in an order unrelated to their allocation order, with the classes in other translation units
// (bench/baseline), so each call is an indirect call through the object's vtable. `objdump -d core_bench` shows
// the baseline loop as `call *0x10(%rax)` (or similar), not an inlined increment.

class TickerA : public Component {
public:
    int ticks = 0;
    void update() override { ++ticks; }
};
class TickerB : public Component {
public:
    int ticks = 0;
    void update() override { ticks += 2; }
};

void perComponent(benchmark::State& state) {
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WorldStep_UpdatingComponents(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World world;
    std::mt19937 rng(7);
    for (int i = 0; i < n; ++i) {
        auto& o = world.createObject("o");
        if (rng() & 1)
            o.addComponent<TickerA>();
        else
            o.addComponent<TickerB>();
    }
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
    perComponent(state);
}
BENCHMARK(BM_WorldStep_UpdatingComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Baseline_VirtualCallsShuffledHeapObjects(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::mt19937 rng(7);
    std::vector<std::unique_ptr<bench::PlainWorker>> objects;
    objects.reserve(n);
    for (std::size_t i = 0; i < n; ++i) objects.push_back(bench::makePlainWorker(static_cast<int>(rng() & 1)));
    std::shuffle(objects.begin(), objects.end(), rng);
    for (auto _ : state) {
        for (auto& o : objects) o->update();
        benchmark::ClobberMemory();
    }
    perComponent(state);
}
BENCHMARK(BM_Baseline_VirtualCallsShuffledHeapObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A world of 10,000 objects whose components have no per-frame step: they must cost nothing per frame.
class Idle : public Component {};
void BM_WorldStep_10kIdleComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.createObject("o").addComponent<Idle>();
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
}
BENCHMARK(BM_WorldStep_10kIdleComponents)->Unit(benchmark::kMicrosecond);

// ---- routines and delayed calls ----

class Waiter : public Component {
public:
    int resumed = 0;
    int called = 0;
    Routine waitFor(float seconds) {
        co_await waitSeconds(seconds);
        ++resumed;
    }
    void ping() { ++called; }
    static void reflect(ClassBuilder<Waiter>& c) { c.op("ping", &Waiter::ping).callsLater({"ping"}); }
};

constexpr int kRoutines = 100000;

void perFired(benchmark::State& state) {
    state.counters["ns_per_fire"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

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
        for (int i = 0; i < kRoutines; ++i) w.startRoutine(w.waitFor(0.01f + 0.001f * static_cast<float>(i % 5)));
        state.ResumeTiming();
        world.step(1.0f / 60);
        state.PauseTiming();
        if (w.resumed != kRoutines) state.SkipWithError("not all resumed");
        state.ResumeTiming();
    }
    perFired(state);
}
BENCHMARK(BM_WorldStep_100kRoutinesResumeInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WorldStep_100kDelayedCallsFireInOneFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        auto& w = world.createObject("callers").addComponent<Waiter>();
        for (int i = 0; i < kRoutines; ++i) w.invoke("ping", 0.01f + 0.001f * static_cast<float>(i % 5));
        state.ResumeTiming();
        world.step(1.0f / 60);
        state.PauseTiming();
        if (w.called != kRoutines) state.SkipWithError("not all called");
        state.ResumeTiming();
    }
    perFired(state);
}
BENCHMARK(BM_WorldStep_100kDelayedCallsFireInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline: plain coroutines suspended on a binary heap of (due time, order, coroutine handle); the frame pops
// what is due, resumes it and frees the frame of a coroutine that has ended, as the engine does.
struct PlainTask {
    struct promise_type {
        PlainTask get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
};

struct TimerEntry {
    double due;
    std::uint64_t seq;
    std::coroutine_handle<> handle;
    bool operator>(const TimerEntry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};
using TimerHeap = std::priority_queue<TimerEntry, std::vector<TimerEntry>, std::greater<>>;

struct PlainTimer {
    TimerHeap& heap;
    double due;
    std::uint64_t seq;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { heap.push(TimerEntry{due, seq, h}); }
    void await_resume() const noexcept {}
};

PlainTask plainWaiter(TimerHeap& heap, double due, std::uint64_t seq, int& resumed) {
    co_await PlainTimer{heap, due, seq};
    ++resumed;
}

void BM_Baseline_CoroutineHeapResume100k(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        int resumed = 0;
        TimerHeap heap;
        for (int i = 0; i < kRoutines; ++i)
            plainWaiter(heap, 0.01 + 0.001 * (i % 5), static_cast<std::uint64_t>(i), resumed);
        state.ResumeTiming();
        while (!heap.empty() && heap.top().due <= 1.0 / 60) {
            const std::coroutine_handle<> h = heap.top().handle;
            heap.pop();
            h.resume();
            if (h.done()) h.destroy();
        }
        state.PauseTiming();
        if (resumed != kRoutines) state.SkipWithError("not all resumed");
        state.ResumeTiming();
    }
    perFired(state);
}
BENCHMARK(BM_Baseline_CoroutineHeapResume100k)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// Every class is registered before the first World, as in the game.
int main(int argc, char** argv) {
    mg::Registry::global().add<Waiter>("BenchWaiter");
    return mg::bench::runWithRegistryFrozen(argc, argv);
}
