// A disk that fails under the game: full, failing writes or syncs, unreadable, locked by another process, or a
// file damaged by a power cut. In every case the failure is reported, the game goes on stepping, what was saved
// before is still there after a reopen, and no SaveResult says ok for a save that did not happen.
#include "faulty_vfs.h"
#include "platform/store/settings_store.h"
#include "platform/store/store_system.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mg {
namespace {

using store_test::FaultyVfs;
using store_test::RawDatabase;
using store_test::ScratchDirectory;

constexpr float kFrame = 1.0f / 60;

StoreOptions faultyOptions() {
    StoreOptions options;
    options.busyTimeoutMs = 20;
    options.vfsName = FaultyVfs::kName;
    return options;
}

// The player's progress before the disk goes bad.
void saveProgress(SettingsStore& store) {
    store.setInt("openlevel", 3);
    store.setInt("MoneyAmount", 200);
    store.setString("Language", "English");
    ASSERT_TRUE(store.save()) << store.lastError();
}

void expectProgressIntact(const SettingsStore& store, const std::string& what) {
    EXPECT_EQ(store.getInt("openlevel"), 3) << what;
    EXPECT_EQ(store.getString("Language"), "English") << what;
}

// Earns coins every frame, as the wallet does when the player collects them.
class CoinCollector : public Component {
public:
    int coins = 200;
    void update() override { settings::setInt(world(), "MoneyAmount", ++coins); }
};

class FaultFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vfs_.clear();
    }
    void TearDown() override {
        vfs_.clear();
    }

    std::unique_ptr<SettingsStore> openFaulty() {
        StoreOpenResult opened = SettingsStore::open(dir_.file(), faultyOptions());
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }

    // What another process (or the next launch) finds in the file.
    static std::unique_ptr<SettingsStore> reopen(const std::filesystem::path& file) {
        StoreOpenResult opened = SettingsStore::open(file);
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }

    FaultyVfs& vfs_ = FaultyVfs::install();
    ScratchDirectory dir_;
};

struct WriteFault {
    const char* name;
    void (*inject)(FaultyVfs&);
    const char* message;  // part of SQLite's message in the reported error
    // A failed sync may leave the frame complete in the journal, where a later open finds it; a failed write never.
    bool mayHaveLanded;
};

class StoreWriteFault : public FaultFixture, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(StoreWriteFault, IsReportedNeverTakenAsSavedAndLosesNothingSavedBefore) {
    const WriteFault& fault = GetParam();
    auto store = openFaulty();
    ASSERT_TRUE(store);
    saveProgress(*store);

    fault.inject(vfs_);
    store->setInt("MoneyAmount", 300);
    store->setInt("char", 1);
    const SaveResult failed = store->save();
    EXPECT_FALSE(failed.ok) << fault.name << ": a save that did not reach the disk said ok";
    EXPECT_NE(failed.error.find(dir_.file().string()), std::string::npos) << failed.error;
    EXPECT_NE(failed.error.find("cannot save"), std::string::npos) << failed.error;
    EXPECT_NE(failed.error.find(fault.message), std::string::npos) << fault.name << ": " << failed.error;
    EXPECT_TRUE(store->hasPendingChanges()) << fault.name << ": the changes must be kept for the retry";
    EXPECT_EQ(store->getInt("MoneyAmount"), 300) << "the game keeps reading what it wrote";

    {
        auto other = reopen(dir_.file());
        ASSERT_TRUE(other) << fault.name;
        expectProgressIntact(*other, fault.name);
        if (!fault.mayHaveLanded) {
            EXPECT_EQ(other->getInt("MoneyAmount"), 200) << fault.name;
            EXPECT_FALSE(other->hasKey("char")) << fault.name;
        }
    }

    vfs_.clear();
    const SaveResult retried = store->save();
    EXPECT_TRUE(retried.ok) << fault.name << ": " << retried.error;
    EXPECT_FALSE(store->hasPendingChanges());
    store.reset();
    auto after = reopen(dir_.file());
    ASSERT_TRUE(after);
    expectProgressIntact(*after, fault.name);
    EXPECT_EQ(after->getInt("MoneyAmount"), 300) << fault.name;
    EXPECT_EQ(after->getInt("char"), 1) << fault.name;
}

INSTANTIATE_TEST_SUITE_P(
    Disk, StoreWriteFault,
    ::testing::Values(
        WriteFault{"disk full", [](FaultyVfs& v) { v.failWrites(SQLITE_FULL); }, "full", false},
        WriteFault{"device write error", [](FaultyVfs& v) { v.failWrites(SQLITE_IOERR_WRITE); }, "I/O error", false},
        WriteFault{"disk fills up within the commit", [](FaultyVfs& v) { v.failWritesAfter(1, SQLITE_FULL); }, "full",
                   false},
        WriteFault{"sync fails", [](FaultyVfs& v) { v.failSyncs(); }, "I/O error", true}),
    [](const ::testing::TestParamInfo<WriteFault>& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(FaultFixture, TheGameKeepsSteppingThroughAFullDiskAndSavesOnceThereIsRoom) {
    auto store = openFaulty();
    ASSERT_TRUE(store);
    saveProgress(*store);
    World world;
    setCurrentSettings(world, store.get());
    StoreSystem& system = installStore(world);
    auto& wallet = world.createObject("Wallet").addComponent<CoinCollector>();

    world.stepFrames(5, kFrame);
    ASSERT_TRUE(system.lastResult().ok) << system.lastResult().error;
    vfs_.failWrites(SQLITE_FULL);
    constexpr int kFullFrames = 30;
    world.stepFrames(kFullFrames, kFrame);
    EXPECT_EQ(world.frameCount(), 5 + kFullFrames) << "the world stopped stepping";
    EXPECT_EQ(wallet.coins, 200 + 5 + kFullFrames);
    EXPECT_FALSE(system.lastResult().ok);
    EXPECT_TRUE(system.savingFails());
    // Retries back off (1, 2, 4, 8, 16 frames apart): a full disk is not written at every frame.
    EXPECT_GE(system.failedCommits(), 4u);
    EXPECT_LT(system.failedCommits(), static_cast<std::size_t>(kFullFrames) / 4);
    EXPECT_EQ(world.log().count("settings not saved"), 1u) << "one line for the fault, not one per frame";
    EXPECT_TRUE(world.log().contains("the disk is full")) << "the log names the cause";
    EXPECT_GT(vfs_.refusedWrites(), 0u);
    {
        auto other = reopen(dir_.file());
        ASSERT_TRUE(other);
        expectProgressIntact(*other, "while the disk is full");
        EXPECT_EQ(other->getInt("MoneyAmount"), 200 + 5) << "only the frames before the fault were saved";
    }

    vfs_.clear();
    const std::int64_t roomAgain = world.frameCount();
    while (system.savingFails() && world.frameCount() - roomAgain <= StoreSystem::kMaxRetryGapFrames) world.step(kFrame);
    EXPECT_TRUE(system.lastResult().ok) << system.lastResult().error;
    EXPECT_LE(world.frameCount() - roomAgain, StoreSystem::kMaxRetryGapFrames) << "the retry came too late";
    EXPECT_TRUE(world.log().contains("settings saved again"));
    auto other = reopen(dir_.file());
    ASSERT_TRUE(other);
    expectProgressIntact(*other, "after the disk has room again");
    EXPECT_EQ(other->getInt("MoneyAmount"), wallet.coins);
}

TEST_F(FaultFixture, AnUnreadableFileFailsToOpenWithAClearErrorAndKeepsItsBytes) {
    {
        auto store = reopen(dir_.file());
        ASSERT_TRUE(store);
        saveProgress(*store);
    }
    const std::string bytes = store_test::readBytes(dir_.file());
    vfs_.failReads();
    StoreOpenResult opened = SettingsStore::open(dir_.file(), faultyOptions());
    EXPECT_FALSE(opened.store);
    EXPECT_GT(vfs_.refusedReads(), 0u) << "the fault was never reached: the test checked nothing";
    EXPECT_EQ(opened.error.rfind(dir_.file().string() + ": ", 0), 0u) << opened.error;
    EXPECT_NE(opened.error.find("disk I/O error"), std::string::npos) << opened.error;
    EXPECT_EQ(store_test::readBytes(dir_.file()), bytes) << "a failed open must not touch the file";

    vfs_.clear();
    auto store = reopen(dir_.file());
    ASSERT_TRUE(store);
    expectProgressIntact(*store, "after the reads work again");
    EXPECT_EQ(store->getInt("MoneyAmount"), 200);
}

// Another process holds a lock on the file: the game reports, carries on without waiting, and saves once it is free.
TEST_F(FaultFixture, ALockHeldAtOpenOnAnOldJournalFileIsReportedAndTheFileKept) {
    // A file written by an older build in the rollback journal, locked by a second connection mid-write.
    {
        RawDatabase raw(dir_.file());
        ASSERT_TRUE(raw.ok());
        ASSERT_EQ(raw.exec(store_test::kSettingsTableSql), "");
        ASSERT_EQ(raw.exec("INSERT INTO settings (key, type, int_value) VALUES ('openlevel', 1, 3)"), "");
    }
    RawDatabase locker(dir_.file());
    ASSERT_EQ(locker.exec("BEGIN EXCLUSIVE"), "");
    StoreOpenResult opened = SettingsStore::open(dir_.file(), StoreOptions{.busyTimeoutMs = 20});
    EXPECT_FALSE(opened.store);
    EXPECT_EQ(opened.error.rfind(dir_.file().string() + ": ", 0), 0u) << opened.error;
    EXPECT_NE(opened.error.find("locked"), std::string::npos) << opened.error;

    ASSERT_EQ(locker.exec("COMMIT"), "");
    auto store = reopen(dir_.file());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("openlevel"), 3);
}

TEST_F(FaultFixture, ALockHeldWhileTheGameRunsDelaysTheSaveButLosesNothing) {
    auto store = openFaulty();
    ASSERT_TRUE(store);
    saveProgress(*store);
    // The game's own file is in the WAL journal: a reader beside it does not block, a writer does.
    RawDatabase locker(dir_.file());
    ASSERT_EQ(locker.exec("BEGIN EXCLUSIVE"), "");
    {
        auto reader = reopen(dir_.file());
        ASSERT_TRUE(reader) << "the locked file must still open for reading";
        expectProgressIntact(*reader, "read beside a held write lock");
    }
    World world;
    setCurrentSettings(world, store.get());
    StoreSystem& system = installStore(world);
    auto& wallet = world.createObject("Wallet").addComponent<CoinCollector>();
    world.stepFrames(10, kFrame);
    EXPECT_EQ(world.frameCount(), 10);
    EXPECT_EQ(system.failedCommits(), 4u) << "tried at frames 1, 2, 4 and 8, backing off";
    EXPECT_TRUE(world.log().contains("database is locked")) << "the log must say why the save failed";
    EXPECT_TRUE(world.log().contains("another program holds the file's lock")) << "the log must name the cause";

    ASSERT_EQ(locker.exec("COMMIT"), "");
    while (system.savingFails() && world.frameCount() <= 10 + StoreSystem::kMaxRetryGapFrames) world.step(kFrame);
    EXPECT_TRUE(system.lastResult().ok) << system.lastResult().error;
    auto other = reopen(dir_.file());
    ASSERT_TRUE(other);
    expectProgressIntact(*other, "after the lock is released");
    EXPECT_EQ(other->getInt("MoneyAmount"), wallet.coins);
}

// A power cut leaves the database and its WAL journal as they were on the disk; the tail of the journal may be
// torn. Every commit before the torn one is there; nothing fails to open.
struct TornJournal {
    const char* name;
    void (*damage)(std::string& wal);
    bool lastCommitKept;
};

class StoreTornJournal : public FaultFixture, public ::testing::WithParamInterface<TornJournal> {};

TEST_P(StoreTornJournal, KeepsEveryCommitBeforeTheTear) {
    const std::filesystem::path copy = dir_.path() / "copy";
    std::filesystem::create_directories(copy);
    {
        auto store = reopen(dir_.file());
        ASSERT_TRUE(store);
        saveProgress(*store);
        store->setInt("MoneyAmount", 300);
        ASSERT_TRUE(store->save());
        // What the disk holds at the power cut: the store is still open, so the journal is not folded back.
        std::filesystem::copy_file(dir_.file(), copy / "settings.db");
        std::string wal = store_test::readBytes(dir_.path() / "settings.db-wal");
        ASSERT_GT(wal.size(), 32u + 4096u) << "the journal holds no frame: the test checks nothing";
        GetParam().damage(wal);
        store_test::writeBytes(copy / "settings.db-wal", wal);
    }
    StoreOpenResult opened = SettingsStore::open(copy / "settings.db");
    ASSERT_TRUE(opened.store) << GetParam().name << ": " << opened.error;
    expectProgressIntact(*opened.store, GetParam().name);
    EXPECT_EQ(opened.store->getInt("MoneyAmount"), GetParam().lastCommitKept ? 300 : 200) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    PowerCut, StoreTornJournal,
    ::testing::Values(
        // The last commit is one frame of a 4096-byte page with its 24-byte header, at the journal's end.
        TornJournal{"last frame half written", [](std::string& wal) { wal.resize(wal.size() - 2048); }, false},
        TornJournal{"last frame scrambled",
                    [](std::string& wal) {
                        for (std::size_t i = wal.size() - 1000; i < wal.size(); ++i) wal[i] = static_cast<char>(~wal[i]);
                    },
                    false},
        TornJournal{"garbage after the last frame", [](std::string& wal) { wal += std::string(5000, '\x5a'); }, true}),
    [](const ::testing::TestParamInfo<TornJournal>& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

}  // namespace
}  // namespace mg
