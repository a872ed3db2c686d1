// Costs of the settings store against the simplest thing that does the same job.
//   cached read:   SettingsStore::getInt            vs  std::unordered_map<std::string, int>::find
//   durable write: setInt + commitFrame (one fsync'd WAL transaction)  vs  fwrite + fflush + fsync of a small record
//   idle frame:    commitFrame with nothing queued (what every frame pays)
#include "platform/store/settings_store.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <unordered_map>

namespace {

// Both the store and the map get this many fillers plus "openlevel", so each lookup runs among 201
// entries.
constexpr int kFillerKeys = 200;

// Owns a per-process directory under the system temp path. Every instance in the process uses that
// same directory and its destructor deletes all of it, so two must not be alive at once.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / ("mg-store-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        file_ = dir_ / name;
        // A file left under this name would carry old contents into the run; remove does not fail
        // when there is none.
        std::filesystem::remove(file_);
    }
    ~ScratchFile() {
        // The error_code overload reports failure without throwing, which matters in a destructor,
        // where an escaping exception would terminate the program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path file_;
};

// Opens the store and commits the fill before any timing starts, so the measured loops begin with
// nothing queued. On failure it marks the benchmark as skipped and returns null; callers then
// return at once.
std::unique_ptr<mg::SettingsStore> openFilled(const std::filesystem::path& file, benchmark::State& state) {
    mg::StoreOpenResult opened = mg::SettingsStore::open(file);
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return nullptr;
    }
    for (int i = 0; i < kFillerKeys; ++i) {
        opened.store->setInt("filler" + std::to_string(i), i);
    }
    opened.store->setInt("openlevel", 4);
    if (const mg::SaveResult saved = opened.store->commitFrame(); !saved) {
        state.SkipWithError(saved.error.c_str());
        return nullptr;
    }
    return std::move(opened.store);
}

void BM_StoreGetInt(benchmark::State& state) {
    // Declared before the store, so the store is destroyed first and the directory is removed
    // afterwards.
    ScratchFile scratch("read.db");
    auto store = openFilled(scratch.path(), state);
    if (!store) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt("openlevel"));
    }
}
BENCHMARK(BM_StoreGetInt);

void BM_UnorderedMapFind(benchmark::State& state) {
    std::unordered_map<std::string, int> values;
    for (int i = 0; i < kFillerKeys; ++i) {
        values.emplace("filler" + std::to_string(i), i);
    }
    values.emplace("openlevel", 4);
    const std::string key = "openlevel";
    for (auto _ : state) {
        const auto it = values.find(key);
        benchmark::DoNotOptimize(it == values.end() ? 0 : it->second);
    }
}
BENCHMARK(BM_UnorderedMapFind);

void BM_StoreSetIntAndCommitFrame(benchmark::State& state) {
    ScratchFile scratch("write.db");
    auto store = openFilled(scratch.path(), state);
    if (!store) {
        return;
    }
    int value = 0;
    for (auto _ : state) {
        // The value rises each time, so no commit repeats the value before it.
        store->setInt("MoneyAmount", ++value);
        if (const mg::SaveResult saved = store->commitFrame(); !saved) {
            state.SkipWithError(saved.error.c_str());
            break;
        }
    }
}
// Measured by wall clock, because time spent waiting for the disk barely shows as CPU time.
BENCHMARK(BM_StoreSetIntAndCommitFrame)->UseRealTime();

void BM_FwriteFflushFsync(benchmark::State& state) {
    ScratchFile scratch("record.bin");
    std::FILE* out = std::fopen(scratch.path().c_str(), "wb");
    if (out == nullptr) {
        state.SkipWithError("cannot create the record file");
        return;
    }
    struct Record {
        char key[12] = "MoneyAmount";
        int value = 0;
    } record;
    for (auto _ : state) {
        ++record.value;
        // The three calls move the record from the stdio buffer to the kernel and then to the
        // device; without the fsync the loop would time only a buffered write.
        if (std::fwrite(&record, sizeof record, 1, out) != 1 || std::fflush(out) != 0 || fsync(fileno(out)) != 0) {
            state.SkipWithError("the record write failed");
            break;
        }
    }
    std::fclose(out);
}
BENCHMARK(BM_FwriteFflushFsync)->UseRealTime();

void BM_StoreCommitFrameNothingQueued(benchmark::State& state) {
    ScratchFile scratch("idle.db");
    auto store = openFilled(scratch.path(), state);
    if (!store) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->commitFrame().ok);
    }
}
BENCHMARK(BM_StoreCommitFrameNothingQueued);

}  // namespace

BENCHMARK_MAIN();
