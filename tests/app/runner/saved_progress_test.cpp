// Saves a player can trust, with real faults: nothing is reported saved before it is on disk, a run that ends with
// unsaved progress fails naming the file and the cause, one game per save, --level for this play only, and a full
// disk, a read-only disk, a lock held by another process and a save directory removed during play.
#include "app/runner/game_session.h"
#include "app/runner/play_observer.h"
#include "app/runner/script_player.h"
#include "platform/store/current_settings.h"
#include "platform/store/settings_store.h"
#include "platform/store/store_system.h"
#include "tests/support/game_process.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mg;
namespace fs = std::filesystem;

// Named, not anonymous: the test program is built as one unity source with the other runner tests.
namespace saved_progress_test {

class TempDir : public mg::test_support::ScratchDirectory {
public:
    TempDir() : ScratchDirectory("saved-test") {}
};

using mg::test_support::contentDir;
using mg::test_support::GameRun;
using mg::test_support::runGame;
fs::path bundledScript(const std::string& name) { return fs::path(MG_SOURCE_DIR) / "content" / "playthroughs" / name; }

using mg::test_support::readText;

// ASSERT returns from this function only, not from the test that called it. The store is destroyed
// on return, so the caller can start a game on the finished file.
void saveProgress(const fs::path& data, int openlevel, int coins) {
    auto opened = SettingsStore::open(data / "settings.db");
    ASSERT_TRUE(opened.store) << opened.error;
    opened.store->setInt("openlevel", openlevel);
    opened.store->setInt("MoneyAmount", coins);
    ASSERT_TRUE(opened.store->save()) << opened.store->lastError();
}

// What the next launch finds.
std::unique_ptr<SettingsStore> reopen(const fs::path& data) {
    auto opened = SettingsStore::open(data / "settings.db");
    EXPECT_TRUE(opened.store) << opened.error;
    // A member of a local is not moved by a plain return, so the move is spelled out. The pointer
    // is null when the open failed, since EXPECT does not stop the function.
    return std::move(opened.store);
}

// Starts a game inside the test process, so a test can step it frame by frame and look at its
// world. With a level the play begins at "Loading" rather than the default first scene; on failure
// the result is null and the caller has to check it.
std::unique_ptr<GameSession> session(const fs::path& data, std::optional<int> level = std::nullopt) {
    SessionOptions options;
    options.contentDir = contentDir();
    options.dataDir = data;
    options.levelForThisPlay = level;
    if (level) options.firstScene = "Loading";
    std::string error;
    auto s = GameSession::create(options, error);
    EXPECT_TRUE(s) << error;
    return s;
}

// Another process holding the save's write lock until it is dropped: it opens the file, takes an exclusive
// transaction and reports through a pipe that it holds it.
class LockHolder {
public:
    // Returns once the child has answered, so holding() is settled before the test goes on. The
    // child answers through the ready pipe, and the parent lets it go by closing the release pipe.
    explicit LockHolder(const fs::path& file) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        // Each side closes the pipe ends it does not use. If the child kept release[1], its own
        // read on that pipe would never see the end, and release() would wait for it for ever.
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            sqlite3* db = nullptr;
            char ok = 'n';
            // BEGIN EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first read
            // or write. Both calls must succeed, otherwise the answer stays 'n'.
            if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK)
                ok = 'y';
            [[maybe_unused]] auto w = ::write(ready[1], &ok, 1);
            char byte = 0;
            // No byte is ever sent; the closed pipe ends the read. _exit then leaves without
            // running the exit handlers and destructors copied from the test process, and the
            // system drops the lock with the process.
            [[maybe_unused]] auto r = ::read(release[0], &byte, 1);  // returns when the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char ok = 'n';
        // Blocks until the child answers. If it dies first, the read returns 0, because the parent
        // has already closed its copy of the writing end, and holding_ stays false.
        holding_ = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    // The close must come before the wait, since the child ends only when the pipe closes. After
    // waitpid the process is gone and its lock with it. Setting both members to -1 lets a test
    // call this early and the destructor call it again without effect.
    void release() {
        if (release_ >= 0) ::close(release_);
        release_ = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool holding() const { return holding_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

// A tmpfs of the given size mounted at a fresh directory, for a disk that really fills up; unmounted at the end.
class SmallDisk {
public:
    // Mounting needs privileges the test may lack, so a failure is kept with its errno text for
    // the test to skip on.
    explicit SmallDisk(const fs::path& at, const std::string& size) : at_(at) {
        fs::create_directories(at_);
        const std::string options = "size=" + size + ",mode=0755";
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    // Fills what is left of the disk with one file.
    void fill() const {
        std::ofstream out(at_ / "filler", std::ios::binary);
        const std::string block(512, 'x');
        // Flushing after each 512-byte block brings the error out as soon as the disk is full, and
        // the next write then ends the loop. A 64k disk takes at most 128 blocks; the cap of
        // 100000 stops at about 51 MB if the disk never fills.
        for (int i = 0; i < 100000 && out.write(block.data(), static_cast<std::streamsize>(block.size())); ++i) out.flush();
    }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string why_;
};

class Settings : public ::testing::Test {};

TEST_F(Settings, ExpectSettingAndTheSavedLinesReadOnlyWhatACommitPutOnDisk) {
    TempDir dir;
    auto s = session(dir.path());
    ASSERT_TRUE(s);
    std::vector<std::string> printed;
    PlayObserver observer(*s, [&](const std::string& line) { printed.push_back(line); });
    s->onFrame([&] { observer.afterFrame(); });
    s->stepFrame();

    LockHolder locker(dir.path() / "settings.db");
    ASSERT_TRUE(locker.holding());
    settings::setInt(s->world(), "clowns", 3);
    s->stepFrame();
    ScriptPlayer player(*s);
    ScriptExpect expectSaved{ScriptExpect::Setting, "clowns", "3"};
    std::string actual;
    EXPECT_FALSE(player.holds(expectSaved, actual)) << "a value the commit could not write was taken as saved";
    EXPECT_EQ(actual, "not saved (the game holds a value that is not on disk)");
    EXPECT_EQ(settings::getInt(s->world(), "clowns"), 3) << "the game itself keeps reading what it wrote";
    for (const auto& line : printed) EXPECT_EQ(line.find("saved clowns"), std::string::npos) << line;
    EXPECT_TRUE(s->storeSystem().savingFails());

    locker.release();
    // Retries are spaced out, so the first step after the release need not make one. The loop
    // allows kMaxRetryGapFrames + 1 steps, enough to get past the longest gap, and stops as soon
    // as saving works.
    for (int i = 0; i <= StoreSystem::kMaxRetryGapFrames && s->storeSystem().savingFails(); ++i) s->stepFrame();
    EXPECT_TRUE(player.holds(expectSaved, actual)) << actual;
    bool printedSaved = false;
    for (const auto& line : printed) printedSaved = printedSaved || line.find("saved clowns = 3") != std::string::npos;
    EXPECT_TRUE(printedSaved) << "once on disk, the runner says so";
}

TEST_F(Settings, TheGameKeepsItsFrameCountUnderALockHeldByAnotherProcessAndRetriesRarely) {
    TempDir dir;
    auto s = session(dir.path());
    ASSERT_TRUE(s);
    s->stepFrame();
    LockHolder locker(dir.path() / "settings.db");
    ASSERT_TRUE(locker.holding());
    constexpr int kFrames = 300;
    for (int i = 0; i < kFrames; ++i) {
        settings::setInt(s->world(), "MoneyAmount", i);  // a change every frame, as a wallet collecting coins makes
        s->stepFrame();
    }
    EXPECT_EQ(s->world().frameCount(), kFrames + 1);
    const StoreSystem& system = s->storeSystem();
    // With a gap of 32 the limit on failed tries below is 300 / 32 + 6 = 9 + 6 = 15 for 300
    // changed frames; the 6 leaves room for the closer tries before the gap has grown.
    EXPECT_TRUE(system.savingFails());
    // Backing off to one try in 32 frames: far fewer tries than frames.
    EXPECT_LE(system.failedCommits(), static_cast<std::size_t>(kFrames / StoreSystem::kMaxRetryGapFrames + 6));
    const SaveResult atExit = s->saveBeforeExit();
    EXPECT_FALSE(atExit.ok);
    EXPECT_NE(atExit.error.find((dir.path() / "settings.db").string()), std::string::npos) << atExit.error;
    EXPECT_NE(atExit.error.find("another program holds the file's lock"), std::string::npos) << atExit.error;

    locker.release();
    EXPECT_TRUE(s->saveBeforeExit().ok) << "once the lock is gone everything lands";
    // The session ends before the file is opened again, as at a real next launch. The loop wrote 0
    // to 299, and only the last value, kFrames - 1, has to be there.
    s.reset();
    EXPECT_EQ(reopen(dir.path())->getInt("MoneyAmount"), kFrames - 1);
}

TEST_F(Settings, LevelOptionUnlocksForThisPlayOnlyAndTheSaveIsNotRaised) {
    TempDir dir;
    saveProgress(dir.path(), 2, 100);
    {
        auto s = session(dir.path(), 5);
        ASSERT_TRUE(s);
        EXPECT_EQ(settings::getInt(s->world(), "key"), 5) << "the level the play starts";
        EXPECT_EQ(settings::getInt(s->world(), "openlevel"), 5) << "unlocked for this play";
        // The steps and the save at the end give the raised level 5 every chance to reach the
        // disk, where it must still be 2.
        for (int i = 0; i < 120; ++i) s->stepFrame();
        EXPECT_TRUE(s->saveBeforeExit().ok);
    }
    auto after = reopen(dir.path());
    EXPECT_EQ(after->getInt("openlevel"), 2) << "the save was raised by --level";
    EXPECT_FALSE(after->hasKey("key"));
    EXPECT_EQ(after->getInt("MoneyAmount"), 100);
}

TEST_F(Settings, LevelOptionOfTheRunnerLeavesTheSaveAsItWas) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    saveProgress(data, 1, 40);
    GameRun r = runGame("--data-dir " + data.string() + " --level 3 --frames 120", dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("saved openlevel"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("saved key"), std::string::npos) << r.out;
    auto after = reopen(data);
    EXPECT_EQ(after->getInt("openlevel"), 1);
    EXPECT_FALSE(after->hasKey("key"));
}

TEST_F(Settings, ASecondGameOnTheSameSaveIsRefusedAndTouchesNothing) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    saveProgress(data, 4, 200);
    auto first = session(data);
    ASSERT_TRUE(first);
    const std::string bytes = readText(data / "settings.db");

    GameRun second = runGame("--data-dir " + data.string() + " --level 1 --frames 60", dir.path());
    EXPECT_EQ(second.status, 2) << second.err;
    // The first session lives in this test process, so the refusal has to name this process id.
    EXPECT_NE(second.err.find("the saved progress in " + data.string() + " is in use by another running game (process " +
                              std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(readText(data / "settings.db"), bytes) << "the refused game wrote to the save";

    // In one process too: a second session is refused while the first plays, and welcome once it has ended.
    SessionOptions options;
    options.contentDir = contentDir();
    options.dataDir = data;
    std::string error;
    EXPECT_FALSE(GameSession::create(options, error));
    EXPECT_NE(error.find("is in use by another running game"), std::string::npos) << error;
    first.reset();
    EXPECT_TRUE(GameSession::create(options, error)) << error;
}

TEST_F(Settings, TheSaveDirectoryRemovedDuringPlayIsReportedAtTheNextCommitAndAtTheEnd) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    saveProgress(data, 2, 100);
    auto s = session(data);
    ASSERT_TRUE(s);
    s->stepFrame();
    // On Linux an open file lives on after its name is removed, so writing through the old handle
    // might show no error at all; the commit has to notice that the path is empty.
    fs::remove_all(data);
    settings::setInt(s->world(), "MoneyAmount", 200);
    s->stepFrame();
    EXPECT_TRUE(s->storeSystem().savingFails());
    EXPECT_TRUE(s->world().log().contains("the save file is gone")) << "the failure must be logged with its cause";
    const SaveResult atExit = s->saveBeforeExit();
    EXPECT_FALSE(atExit.ok);
    EXPECT_NE(atExit.error.find((data / "settings.db").string()), std::string::npos) << atExit.error;
    EXPECT_NE(atExit.error.find("the save file is gone"), std::string::npos) << atExit.error;
}

TEST_F(Settings, ASaveFileReplacedUnderTheGameIsNotWrittenOver) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    saveProgress(data, 2, 100);
    auto s = session(data);
    ASSERT_TRUE(s);
    s->stepFrame();
    // Another program puts its own copy in place (a sync tool, a backup being restored).
    fs::copy_file(data / "settings.db", dir.path() / "copy.db");
    // rename swaps the file in one step, so the path leads to a complete save with the same
    // contents. Only the identity of the file has changed, and that must be enough to stop the
    // commit.
    fs::rename(dir.path() / "copy.db", data / "settings.db");
    settings::setInt(s->world(), "MoneyAmount", 300);
    s->stepFrame();
    EXPECT_TRUE(s->storeSystem().savingFails());
    EXPECT_NE(s->storeSystem().lastResult().error.find("the save file was replaced by another file"), std::string::npos)
        << s->storeSystem().lastResult().error;
}

TEST(SavedProgressRunner, ALockHeldByAnotherProcessForTheWholePlayEndsInAFailureNamingTheFileAndCause) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    saveProgress(data, 1, 0);
    LockHolder locker(data / "settings.db");
    ASSERT_TRUE(locker.holding());
    // The script wins level 1, which would raise openlevel from 1 to 2. The log on stdout may
    // mention failed tries, but the cause must also reach stderr and the status at the end.
    GameRun r = runGame("--data-dir " + data.string() + " --script " + bundledScript("level_01_win.play").string(),
                        dir.path());
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.err.find("progress not saved: " + (data / "settings.db").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("another program holds the file's lock"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("saved openlevel = 2"), std::string::npos) << "reported saved while the lock was held";
    EXPECT_NE(r.out.find("settings not saved (will retry)"), std::string::npos) << r.out;
    locker.release();
    EXPECT_EQ(reopen(data)->getInt("openlevel"), 1);
}

TEST(SavedProgressRunner, AFullDiskNeverReportsSavedAndTheRunFailsNamingTheFileAndCause) {
    TempDir dir;
    // Declared after dir, so it is unmounted before the scratch directory is removed.
    SmallDisk disk(dir.path() / "disk", "64k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a 64 KiB tmpfs here (" << disk.why() << "); needs root";
    const fs::path data = dir.path() / "disk" / "data";
    saveProgress(data, 1, 0);
    const std::string bytesBefore = readText(data / "settings.db");
    // Filled only after the save exists, so the play starts normally and fails when it tries to
    // write more.
    disk.fill();
    GameRun r = runGame("--data-dir " + data.string() + " --script " + bundledScript("level_01_win.play").string(),
                        dir.path());
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("saved openlevel = 2"), std::string::npos) << "a win reported saved on a full disk";
    EXPECT_EQ(r.out.find("saved MoneyAmount = 100"), std::string::npos);
    EXPECT_NE(r.err.find("progress not saved: " + (data / "settings.db").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the disk is full"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("shown Level01/PopCanvas/LevelUpPopup"), std::string::npos)
        << "the play did not get as far as a player would: the level won";
    auto after = reopen(data);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->getInt("openlevel"), 1) << "what was saved before the disk filled is intact";
}

TEST(SavedProgressRunner, AReadOnlyDiskIsRefusedAtTheStartNamingTheCauseAndTheSaveKept) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    saveProgress(data, 3, 60);
    { auto first = session(data); }  // leaves the lock file, as any earlier play does
    const std::string bytes = readText(data / "settings.db");
    // Binding the directory onto itself makes it a mount of its own, so it can be made read-only
    // without touching the disk around it.
    if (::mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount here (" << std::strerror(errno) << "); needs root";
    // A guard rather than a call at the end: ASSERT returns early, and the directory must be
    // unmounted before dir is destroyed.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{data};
    // Linux ignores the read-only flag on the first bind, so it takes this second call to set it.
    ASSERT_EQ(::mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0) << std::strerror(errno);

    GameRun r = runGame("--data-dir " + data.string() + " --frames 30", dir.path());
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.err.find((data / "settings.db").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("read-only"), std::string::npos) << r.err;
    EXPECT_EQ(readText(data / "settings.db"), bytes);
}

}  // namespace saved_progress_test
