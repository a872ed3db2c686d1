// The headless runner playing a bundled level: frames per second with physics, navigation, UI and the level's
// scripts running, and the cost of recording the inputs and of replaying them.
#include "app/runner/game_session.h"
#include "app/runner/input_log.h"
#include "app/runner/play_observer.h"
#include "bench/bench_main.h"
#include "platform/packages/ad_provider.h"
#include "platform/scene/world_hash.h"
#include "platform/store/current_settings.h"
#include "platform/store/settings_store.h"
#include "platform/store/store_system.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

using namespace mg;

// Every heap allocation of the program is counted, so the frame rows can say how many a frame makes. (The
// replaced operators pair malloc with free; g++ cannot see that through the replacement and warns.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<std::uint64_t> allocations{0};
}
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::unique_ptr<GameSession> levelSession(const std::string& dataName) {
    const auto data = std::filesystem::temp_directory_path() / (dataName + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        auto opened = SettingsStore::open(data / "settings.db");
        opened.store->setInt("openlevel", 1);
        opened.store->setInt("key", 1);
        opened.store->save();
    }
    SessionOptions options;
    options.contentDir = std::string(MG_SOURCE_DIR) + "/content";
    options.dataDir = data;
    options.firstScene.assign(1, '1');  // not = "1": g++ 12 at -O3 reports a false -Wrestrict for that
    options.echoLogProblems = false;
    std::string error;
    auto session = GameSession::create(options, error);
    if (!session) fprintf(stderr, "runner_bench: %s\n", error.c_str());
    return session;
}

void BM_Runner_Level1Frame(benchmark::State& state) {
    auto session = levelSession("mg-bench-runner-");
    if (!session) {
        state.SkipWithError("no session");
        return;
    }
    for (int i = 0; i < 120; ++i) session->stepFrame();
    for (auto _ : state) session->stepFrame();
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(session->world().objectCount());
}
BENCHMARK(BM_Runner_Level1Frame)->Unit(benchmark::kMicrosecond);

// A frame of level 1 that changes a setting, as a wallet collecting coins does: with the save working (one durable
// commit each frame), and with another program holding the save's write lock for the whole run (the commit fails
// without waiting and the retries back off). The slowest frame is the one a player would feel.
void BM_Runner_FrameWritingASetting(benchmark::State& state) {
    const bool locked = state.range(0) != 0;
    auto session = levelSession(locked ? "mg-bench-locked-" : "mg-bench-saving-");
    if (!session) {
        state.SkipWithError("no session");
        return;
    }
    for (int i = 0; i < 120; ++i) session->stepFrame();
    sqlite3* other = nullptr;
    if (locked) {
        sqlite3_open(session->store().file().c_str(), &other);
        if (sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("could not take the lock");
            sqlite3_close_v2(other);
            return;
        }
    }
    int coins = 0;
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        settings::setInt(session->world(), "MoneyAmount", ++coins);
        session->stepFrame();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["saving_fails"] = session->storeSystem().savingFails() ? 1 : 0;
    if (other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(other);
    }
}
BENCHMARK(BM_Runner_FrameWritingASetting)->Arg(0)->Arg(1)->ArgName("lock_held")->Unit(benchmark::kMicrosecond);

// Recording: the runner keeps every input with its frame and writes them out at the end.
void BM_Runner_RecordInput(benchmark::State& state) {
    auto session = levelSession("mg-bench-record-");
    if (!session) {
        state.SkipWithError("no session");
        return;
    }
    for (auto _ : state) {
        session->give(InputEvent{InputEvent::KeyDown, 0, "w"});
        session->stepFrame();
        session->give(InputEvent{InputEvent::KeyUp, 0, "w"});
        session->stepFrame();
    }
    std::string text;
    for (const auto& e : session->inputLog()) text += formatInputEvent(e) + "\n";
    benchmark::DoNotOptimize(text);
    state.counters["frames_per_second"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Runner_RecordInput)->Unit(benchmark::kMicrosecond);

// Replay parses the log and hashes the world every 60 frames to find a divergence.
void BM_Runner_ReplayParseAndHash(benchmark::State& state) {
    auto session = levelSession("mg-bench-replay-");
    if (!session) {
        state.SkipWithError("no session");
        return;
    }
    std::string text;
    for (int f = 1; f <= 600; ++f) text += formatInputEvent(InputEvent{InputEvent::KeyDown, f, "w"}) + "\n";
    for (auto _ : state) {
        auto parsed = parseInputLog(text, "bench.rec");
        benchmark::DoNotOptimize(parsed);
        benchmark::DoNotOptimize(worldHash(session->world()));
    }
}
BENCHMARK(BM_Runner_ReplayParseAndHash)->Unit(benchmark::kMicrosecond);

void BM_WorldHash_Level1(benchmark::State& state) {
    auto session = levelSession("mg-bench-hash-");
    if (!session) {
        state.SkipWithError("no session");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(worldHash(session->world()));
}
BENCHMARK(BM_WorldHash_Level1)->Unit(benchmark::kMicrosecond);

// The JSON encoding of every field, as the hash was taken before plain fields were read from memory: the
// baseline of BM_WorldHash_Level1 (both give the same value).
void BM_WorldHash_Level1_JsonFields(benchmark::State& state) {
    auto session = levelSession("mg-bench-hash-json-");
    if (!session) {
        state.SkipWithError("no session");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(worldHash(session->world(), HashEncoding::Json));
}
BENCHMARK(BM_WorldHash_Level1_JsonFields)->Unit(benchmark::kMicrosecond);

// A session started as `mission-game --level N` starts it: through the loading screen, the level unlocked for
// the play. The navigation meshes are cached under the bench's data directory.
std::unique_ptr<GameSession> startedLevel(int level) {
    const auto data = std::filesystem::temp_directory_path() / ("mg-bench-level-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data / "lock");
    std::filesystem::create_directories(data);
    SessionOptions options;
    options.contentDir = std::string(MG_SOURCE_DIR) + "/content";
    options.dataDir = data;
    options.firstScene = "Loading";
    options.levelForThisPlay = level;
    options.initializeAds = true;
    options.echoLogProblems = false;
    std::string error;
    auto session = GameSession::create(options, error);
    if (!session) fprintf(stderr, "runner_bench: %s\n", error.c_str());
    return session;
}

constexpr double kRealFrameMicroseconds = 1e6 / 60;

// One row per level file in content/levels (level_NN.json), so that levels added later are measured too.
void everyContentLevel(benchmark::internal::Benchmark* b) {
    std::vector<int> levels;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(MG_SOURCE_DIR) + "/content/levels")) {
        const std::string name = entry.path().filename().string();
        int level = 0;
        if (std::sscanf(name.c_str(), "level_%d.json", &level) == 1 && name == fmt::format("level_{:02}.json", level))
            levels.push_back(level);
    }
    std::sort(levels.begin(), levels.end());
    for (int level : levels) b->Arg(level);
}

// Steady state of each bundled level as `mission-game --headless --quiet` plays it (600 frames in, past the
// loading screen and the level's start), against real time at 60 frames per second.
void BM_Runner_LevelSteadyFrame(benchmark::State& state) {
    auto session = startedLevel(static_cast<int>(state.range(0)));
    if (!session) {
        state.SkipWithError("no session");
        return;
    }
    for (int i = 0; i < 600; ++i) session->stepFrame();
    const std::uint64_t allocationsBefore = allocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) session->stepFrame();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["x_real_time"] = kRealFrameMicroseconds / (us / static_cast<double>(state.iterations()));
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(session->world().objectCount());
}
BENCHMARK(BM_Runner_LevelSteadyFrame)->Apply(everyContentLevel)->ArgName("level")->Unit(benchmark::kMicrosecond);

// The same frames with what the runner did on every frame before: the play observer walking the world, and a
// world hash every 60 frames.
void BM_Runner_LevelSteadyFrameObservedAndHashed(benchmark::State& state) {
    auto session = startedLevel(static_cast<int>(state.range(0)));
    if (!session) {
        state.SkipWithError("no session");
        return;
    }
    PlayObserver observer(*session, [](const std::string&) {});
    std::vector<std::pair<std::int64_t, std::uint64_t>> hashes;
    hashes.reserve(1 << 16);
    for (int i = 0; i < 600; ++i) session->stepFrame();
    const std::uint64_t allocationsBefore = allocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        session->stepFrame();
        observer.afterFrame();
        const std::int64_t f = session->world().frameCount();
        if (f % 60 == 0) hashes.emplace_back(f, worldHash(session->world(), HashEncoding::Json));
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["x_real_time"] = kRealFrameMicroseconds / (us / static_cast<double>(state.iterations()));
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Runner_LevelSteadyFrameObservedAndHashed)->Apply(everyContentLevel)->ArgName("level")->Unit(benchmark::kMicrosecond);

}  // namespace

// Every class is registered before the first World, as in the game.
int main(int argc, char** argv) {
    mg::registerEverything();
    return mg::bench::runWithRegistryFrozen(argc, argv);
}
