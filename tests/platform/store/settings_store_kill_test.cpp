// A separate writer process (this test program started again, not a fork of the test) plays frames of strings
// that span database pages, overwrites and deletions, reporting each frame whose commit said ok; it is SIGKILLed at
// a random moment, some rounds while it is still opening the file. After each kill the file must hold exactly the
// state of the last reported frame, or of the one after it (committed, killed before the report). A negative
// control shows the check finds a lost commit.
#include "platform/store/settings_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mg::kill_test {

constexpr const char* kFileVariable = "MG_KILL_WRITER_FILE";
constexpr const char* kFirstFrameVariable = "MG_KILL_WRITER_FIRST";
constexpr const char* kReportFdVariable = "MG_KILL_WRITER_FD";
constexpr int kStringKeys = 40;
constexpr int kIntKeys = 7;

// What frame `frame` does to the settings; the same in the writer and in the check.
struct FrameChange {
    std::string stringKey;
    std::string text;  // 1 to 12 KiB: one value spans up to three 4 KiB pages
    std::string intKey;
    int number = 0;
    std::optional<std::string> deleted;
};

FrameChange changeOf(int frame) {
    std::mt19937 rng(static_cast<unsigned>(frame) * 2654435761u + 17u);
    FrameChange c;
    c.stringKey = "text" + std::to_string(rng() % kStringKeys);
    c.text.resize(1024 + rng() % (11 * 1024));
    for (std::size_t i = 0; i < c.text.size(); ++i) c.text[i] = static_cast<char>('a' + (frame + static_cast<int>(i) * 7) % 26);
    c.intKey = "count" + std::to_string(rng() % kIntKeys);
    c.number = frame;
    if (rng() % 3 == 0) {
        std::string victim = "text" + std::to_string(rng() % kStringKeys);
        if (victim != c.stringKey) c.deleted = std::move(victim);
    }
    return c;
}

using Model = std::map<std::string, StoredValue>;

void applyChange(Model& model, const FrameChange& c) {
    model[c.stringKey] = c.text;
    model[c.intKey] = c.number;
    if (c.deleted) model.erase(*c.deleted);
}

// The writer: one frame's changes and one commit at a time, each successful commit reported down the pipe.
[[noreturn]] void runWriter(const char* file, int firstFrame, int reportFd) {
    constexpr int kOpening = -1;  // told before open(), so the test knows a kill came during the open or after it
    if (write(reportFd, &kOpening, sizeof kOpening) != static_cast<ssize_t>(sizeof kOpening)) _exit(3);
    StoreOpenResult opened = SettingsStore::open(file);
    if (!opened.store) _exit(2);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int frame = firstFrame; std::chrono::steady_clock::now() < giveUp; ++frame) {
        const FrameChange c = changeOf(frame);
        opened.store->setString(c.stringKey, c.text);
        opened.store->setInt(c.intKey, c.number);
        if (c.deleted) opened.store->deleteKey(*c.deleted);
        if (!opened.store->commitFrame()) _exit(3);
        if (write(reportFd, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) _exit(3);
    }
    _exit(0);
}

// Started again as the writer, this program never reaches its tests.
const bool kIsWriter = [] {
    const char* file = std::getenv(kFileVariable);
    const char* first = std::getenv(kFirstFrameVariable);
    const char* fd = std::getenv(kReportFdVariable);
    if (file && first && fd) runWriter(file, std::atoi(first), std::atoi(fd));
    return false;
}();

Model modelAfter(int frames) {
    Model model;
    for (int f = 0; f < frames; ++f) applyChange(model, changeOf(f));
    return model;
}

// Why the store does not hold exactly `model`; empty when it does.
std::string differences(const SettingsStore& store, const Model& model) {
    for (const auto& [key, value] : model) {
        const StoredValue* stored = store.committedValue(key);
        if (!stored || !(*stored == value)) return "\"" + key + "\" is missing or differs";
    }
    for (int i = 0; i < kStringKeys; ++i) {
        const std::string key = "text" + std::to_string(i);
        if (!model.count(key) && store.hasKey(key)) return "\"" + key + "\" should be deleted";
    }
    return {};
}

// Why the file is in the state of neither `frames` frames nor one more; empty when it is in one of them.
std::string lossIn(const std::filesystem::path& file, int frames) {
    StoreOpenResult opened = SettingsStore::open(file);
    if (!opened.store) return "the file does not open: " + opened.error;
    const std::string exact = differences(*opened.store, modelAfter(frames));
    if (exact.empty() || differences(*opened.store, modelAfter(frames + 1)).empty()) return {};
    return "after " + std::to_string(frames) + " reported frames: " + exact;
}

bool holdsExactly(const std::filesystem::path& file, int frames) {
    StoreOpenResult opened = SettingsStore::open(file);
    return opened.store && differences(*opened.store, modelAfter(frames)).empty();
}

// Reads the reports until the pipe closes: how many frames were reported (frames are numbered from 0), and whether
// the writer had begun to open the file.
int reportedFrames(int readFd, int before, bool& opening) {
    int last = before - 1, frame = 0;
    std::size_t filled = 0;
    auto* bytes = reinterpret_cast<char*>(&frame);
    ssize_t got = 0;
    while ((got = read(readFd, bytes + filled, sizeof frame - filled)) > 0) {
        filled += static_cast<std::size_t>(got);
        if (filled == sizeof frame) {
            if (frame < 0) opening = true;
            else last = frame;
            filled = 0;
        }
    }
    return last + 1;
}

TEST(SettingsStoreKill, EveryReportedFrameOfPagesOverwritesAndDeletesSurvivesAKillOfTheWriterProcess) {
    store_test::ScratchDirectory dir;
    const auto file = dir.file();
    std::mt19937 rng(20240612);
    constexpr int kMaxRounds = 40;
    const auto started = std::chrono::steady_clock::now();
    int frames = 0, rounds = 0, killedOpening = 0;
    for (int round = 0; round < kMaxRounds && std::chrono::steady_clock::now() - started < std::chrono::seconds(60); ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            setenv(kFileVariable, file.c_str(), 1);
            setenv(kFirstFrameVariable, std::to_string(frames).c_str(), 1);
            setenv(kReportFdVariable, std::to_string(fds[1]).c_str(), 1);
            execl("/proc/self/exe", "settings-writer", static_cast<char*>(nullptr));
            _exit(4);
        }
        close(fds[1]);
        // The delay counts from the moment the writer begins to open the file, so a slow start on a busy machine does
        // not eat it. Every fourth round dies within 0-3 ms of that, inside open() or at its first commit; the others
        // 8-88 ms later, while writing.
        int marker = 0;
        bool opening = read(fds[0], &marker, sizeof marker) == static_cast<ssize_t>(sizeof marker) && marker < 0;
        const bool early = round % 4 == 0;
        const int killAfterUs = early ? static_cast<int>(rng() % 3000) : 8000 + static_cast<int>(rng() % 80000);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const int reported = reportedFrames(fds[0], frames, opening);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer ended by itself, code " << WEXITSTATUS(status);
        if (opening && reported == frames) ++killedOpening;
        // A frame committed but not reported is not replayed: the next writer starts after what the file holds.
        ASSERT_EQ(lossIn(file, reported), "") << "round " << round;
        // The frame after the last report may have landed before the kill; the next writer goes on from the file.
        frames = holdsExactly(file, reported + 1) ? reported + 1 : reported;
        ++rounds;
    }
    RecordProperty("rounds", rounds);
    RecordProperty("frames", frames);
    RecordProperty("killed_while_opening", killedOpening);
    std::printf("kill test: %d rounds, %d frames committed, %d kills while opening (before the first commit)\n", rounds,
                frames, killedOpening);
    EXPECT_GT(frames, rounds / 2) << "too few commits: the kills checked little";
}

TEST(SettingsStoreKill, TheCheckFindsALostCommit) {
    store_test::ScratchDirectory dir;
    {
        StoreOpenResult opened = SettingsStore::open(dir.file());
        ASSERT_TRUE(opened.store) << opened.error;
        for (int f = 0; f < 12; ++f) {
            const FrameChange c = changeOf(f);
            opened.store->setString(c.stringKey, c.text);
            opened.store->setInt(c.intKey, c.number);
            if (c.deleted) opened.store->deleteKey(*c.deleted);
            ASSERT_TRUE(opened.store->commitFrame());
        }
    }
    EXPECT_EQ(lossIn(dir.file(), 12), "") << "the file holds its 12 frames";
    EXPECT_EQ(lossIn(dir.file(), 11), "") << "or 11 reported and one more landed";
    EXPECT_NE(lossIn(dir.file(), 14), "") << "two frames claimed that never were written must be found";
    // A commit lost from the file: the last frame's integer rolled back by hand.
    const FrameChange last = changeOf(11);
    store_test::RawDatabase raw(dir.file());
    ASSERT_EQ(raw.exec("UPDATE settings SET int_value = int_value - 100 WHERE key = '" + last.intKey + "'"), "");
    EXPECT_NE(lossIn(dir.file(), 12), "") << "a changed value must be found";
}

}  // namespace mg::kill_test
