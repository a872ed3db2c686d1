// A writer process killed at a random moment loses no frame whose commit had reported success.
#include "platform/store/settings_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace mg {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxRounds = 50;
constexpr auto kMaxTestTime = std::chrono::seconds(60);
constexpr int kRoundStride = 1'000'000;  // round r writes the indices r * stride, r * stride + 1, ...
constexpr int kExitOpenFailed = 2;
constexpr int kExitCommitFailed = 3;

std::string keyOf(int index) { return "k" + std::to_string(index); }

// Runs in the forked child until it is killed: one write and one commit per frame, and after each successful commit
// the committed index goes down the pipe. Never returns.
[[noreturn]] void runWriter(const std::filesystem::path& file, int firstIndex, int reportFd) {
    StoreOpenResult opened = SettingsStore::open(file);
    if (!opened.store) {
        _exit(kExitOpenFailed);
    }
    const auto giveUp = Clock::now() + std::chrono::seconds(10);  // in case the parent is gone
    for (int index = firstIndex; Clock::now() < giveUp; ++index) {
        opened.store->setInt(keyOf(index), index);
        if (!opened.store->commitFrame()) {
            _exit(kExitCommitFailed);
        }
        if (write(reportFd, &index, sizeof index) != static_cast<ssize_t>(sizeof index)) {
            _exit(kExitCommitFailed);
        }
    }
    _exit(0);
}

// The last index the child reported; firstIndex - 1 if it committed nothing.
int lastReported(int readFd, int firstIndex) {
    int last = firstIndex - 1;
    int index = 0;
    std::size_t filled = 0;
    auto* bytes = reinterpret_cast<char*>(&index);
    ssize_t got = 0;
    while ((got = read(readFd, bytes + filled, sizeof index - filled)) > 0) {
        filled += static_cast<std::size_t>(got);
        if (filled == sizeof index) {
            last = index;
            filled = 0;
        }
    }
    return last;
}

TEST(SettingsStoreCrash, EveryReportedCommitSurvivesAKillAtAnyMoment) {
    store_test::ScratchDirectory dir;
    const auto file = dir.file();
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> killAfterMs(1, 30);
    std::vector<int> lastCommitted;  // per round
    const auto started = Clock::now();

    for (int round = 0; round < kMaxRounds && Clock::now() - started < kMaxTestTime; ++round) {
        const int firstIndex = round * kRoundStride;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runWriter(file, firstIndex, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const int last = lastReported(fds[0], firstIndex);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the writer ended by itself with exit code " << WEXITSTATUS(status);
        lastCommitted.push_back(last);

        StoreOpenResult reopened = SettingsStore::open(file);
        ASSERT_TRUE(reopened.store) << "round " << round << ": " << reopened.error;
        for (std::size_t r = 0; r < lastCommitted.size(); ++r) {
            const int first = static_cast<int>(r) * kRoundStride;
            for (int index = first; index <= lastCommitted[r]; ++index) {
                ASSERT_EQ(reopened.store->getInt(keyOf(index), -1), index)
                    << "round " << r << " reported index " << lastCommitted[r] << " as committed";
            }
            // The commit after the last report may or may not have landed; nothing after it can have.
            EXPECT_FALSE(reopened.store->hasKey(keyOf(lastCommitted[r] + 2))) << "round " << r;
        }
    }

    int committed = 0;
    for (std::size_t r = 0; r < lastCommitted.size(); ++r) {
        committed += lastCommitted[r] - static_cast<int>(r) * kRoundStride + 1;
    }
    RecordProperty("rounds", static_cast<int>(lastCommitted.size()));
    RecordProperty("committed_frames", committed);
    EXPECT_GT(committed, 0) << "no round got as far as a commit: the kill test checked nothing";
}

}  // namespace
}  // namespace mg
