// When writes reach the database: one transaction per frame, failures reported and retried.
#include "platform/store/settings_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

using store_test::RawDatabase;
using store_test::ScratchDirectory;

class SettingsCommitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The short busy timeout lets a commit that meets a lock give up after about 50 ms instead
        // of holding up the test.
        StoreOpenResult result = SettingsStore::open(dir_.file(), StoreOptions{.busyTimeoutMs = 50});
        ASSERT_TRUE(result.store) << result.error;
        store_ = std::move(result.store);
    }

    // The key is pasted into the SQL text as it is, so it must not contain a single quote.
    long long rowsOf(RawDatabase& raw, const std::string& key) {
        return raw.queryInt("SELECT count(*) FROM settings WHERE key = '" + key + "'");
    }

    // Declared before the store so that it is destroyed after it: the store commits and closes
    // while its directory still exists.
    ScratchDirectory dir_;
    std::unique_ptr<SettingsStore> store_;
};

TEST_F(SettingsCommitTest, WritesReachTheFileOnlyAtCommitFrame) {
    // A second connection sees only committed rows, which is what separates queued writes from
    // saved ones here.
    RawDatabase raw(dir_.file());
    store_->setInt("openlevel", 2);
    store_->setString("Language", "English");
    store_->deleteKey("absent");
    EXPECT_TRUE(store_->hasPendingChanges());
    EXPECT_EQ(raw.queryInt("SELECT count(*) FROM settings"), 0);

    ASSERT_TRUE(store_->commitFrame());
    EXPECT_FALSE(store_->hasPendingChanges());
    EXPECT_EQ(raw.queryInt("SELECT int_value FROM settings WHERE key = 'openlevel'"), 2);
    EXPECT_EQ(rowsOf(raw, "Language"), 1);
}

TEST_F(SettingsCommitTest, SaveWritesLikeCommitFrame) {
    RawDatabase raw(dir_.file());
    store_->setInt("MoneyAmount", 100);
    ASSERT_TRUE(store_->save());
    EXPECT_EQ(raw.queryInt("SELECT int_value FROM settings WHERE key = 'MoneyAmount'"), 100);
}

TEST_F(SettingsCommitTest, AFrameWithoutChangesWritesNothing) {
    store_->setInt("k", 1);
    ASSERT_TRUE(store_->commitFrame());
    RawDatabase raw(dir_.file());
    // data_version changes when another connection commits, and its values are comparable only
    // within one connection. All the readings therefore come from this same raw connection.
    const long long before = raw.queryInt("PRAGMA data_version");
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(store_->commitFrame());
    }
    EXPECT_EQ(raw.queryInt("PRAGMA data_version"), before);
    store_->setInt("k", 2);
    ASSERT_TRUE(store_->commitFrame());
    EXPECT_NE(raw.queryInt("PRAGMA data_version"), before) << "the check would see a real commit";
}

// A trigger makes the middle write of a frame fail: a frame written as several transactions would leave "a".
TEST_F(SettingsCommitTest, AFrameIsWrittenAllOrNothing) {
    RawDatabase raw(dir_.file());
    ASSERT_EQ(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'poison' "
                       "BEGIN SELECT RAISE(ABORT, 'refused by test'); END"),
              "");
    // The refused key sits between two good ones, so a partial write would leave a row behind.
    store_->setInt("a", 1);
    store_->setInt("poison", 2);
    store_->setInt("z", 3);

    const SaveResult failed = store_->commitFrame();
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("refused by test"), std::string::npos) << failed.error;
    EXPECT_EQ(raw.queryInt("SELECT count(*) FROM settings"), 0);

    ASSERT_EQ(raw.exec("DROP TRIGGER refuse"), "");
    // Nothing is set again before this commit, so the three rows can come only from the changes
    // kept after the failure.
    ASSERT_TRUE(store_->commitFrame());
    EXPECT_EQ(raw.queryInt("SELECT count(*) FROM settings"), 3);
}

TEST_F(SettingsCommitTest, ACommitBlockedByAnotherWriterFailsAndKeepsItsChangesForTheNextCommit) {
    // Saved first so that the file holds a row for the later deleteAll to remove.
    store_->setInt("openlevel", 1);
    ASSERT_TRUE(store_->commitFrame());

    RawDatabase locker(dir_.file());
    // Holds the write lock until the rollback, so both commits in between must fail.
    ASSERT_EQ(locker.exec("BEGIN EXCLUSIVE"), "");
    store_->setInt("openlevel", 4);
    store_->setInt("MoneyAmount", 100);
    // The order matters: deleteAll discards the two writes before it, while the key written after
    // it must survive, in memory at once and in the file after the retry.
    store_->deleteAll();
    store_->setInt("key", 3);

    const SaveResult blocked = store_->commitFrame();
    EXPECT_FALSE(blocked.ok);
    EXPECT_NE(blocked.error.find(dir_.file().string()), std::string::npos) << blocked.error;
    EXPECT_NE(blocked.error.find("locked"), std::string::npos) << blocked.error;
    EXPECT_EQ(store_->lastError(), blocked.error);
    EXPECT_TRUE(store_->hasPendingChanges());
    EXPECT_EQ(store_->getInt("key"), 3) << "reads still see the unsaved value";

    store_->setInt("newTop", 2);  // a later frame's write joins the retry
    EXPECT_FALSE(store_->commitFrame().ok);
    ASSERT_EQ(locker.exec("ROLLBACK"), "");

    ASSERT_TRUE(store_->commitFrame());
    EXPECT_FALSE(store_->hasPendingChanges());
    EXPECT_FALSE(store_->lastError().empty()) << "the last failure stays readable";
    // Closing and reopening makes the checks below read what is in the file, not what the old
    // store had in memory.
    store_.reset();

    StoreOpenResult reopened = SettingsStore::open(dir_.file());
    ASSERT_TRUE(reopened.store) << reopened.error;
    EXPECT_FALSE(reopened.store->hasKey("openlevel")) << "deleteAll was retried too";
    EXPECT_FALSE(reopened.store->hasKey("MoneyAmount"));
    EXPECT_EQ(reopened.store->getInt("key"), 3);
    EXPECT_EQ(reopened.store->getInt("newTop"), 2);
}

TEST_F(SettingsCommitTest, ClosingTheStoreCommitsWhatIsQueued) {
    store_->setString("Language", "English");
    // No commitFrame() comes before this, so the row can reach the file only through the store's
    // destruction.
    store_.reset();
    RawDatabase raw(dir_.file());
    EXPECT_EQ(rowsOf(raw, "Language"), 1);
}

TEST_F(SettingsCommitTest, TheFileUsesTheWalJournal) {
    store_->setInt("k", 1);
    ASSERT_TRUE(store_->commitFrame());
    // Checked while the store is open, because SQLite normally deletes the WAL file when the last
    // connection closes.
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "settings.db-wal"));
    RawDatabase raw(dir_.file());
    EXPECT_EQ(raw.queryInt("SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'wal'"), 1);
}

}  // namespace
}  // namespace mg
