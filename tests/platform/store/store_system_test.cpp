/*
 * Checks that settings written during a frame are committed to the database file when the frame
 * ends, and that a failed commit is kept and retried. A component writes a new amount on each
 * update, the installed system commits after it, and a second connection to the same file either
 * reads the result or holds a lock that blocks it.
 */
#include "platform/store/store_system.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::store_test;

namespace {

class Saver : public Component {
public:
    int frame = 0;
    // The increment comes first, so frame 1 writes 100 and frame 4 writes 400; the stored amount
    // tells which frame was last committed.
    void update() override { settings::setInt(world(), "MoneyAmount", 100 * ++frame); }
};

TEST(StoreSystem, EveryFrameIsDurableAtItsEnd) {
    ScratchDirectory dir;
    {
        auto opened = SettingsStore::open(dir.file());
        ASSERT_TRUE(opened.store) << opened.error;
        World world;
        setCurrentSettings(world, opened.store.get());
        installStore(world);
        world.createObject("Wallet").addComponent<Saver>();
        world.step(1.0f / 60);
        // A second connection sees the first frame's write at once, before the store is closed.
        RawDatabase raw(dir.file());
        ASSERT_TRUE(raw.ok());
        auto reopened = SettingsStore::open(dir.file());
        ASSERT_TRUE(reopened.store) << reopened.error;
        EXPECT_EQ(reopened.store->getInt("MoneyAmount"), 100);
    }
}

TEST(StoreSystem, AFailedCommitIsReportedAndRetriedNeverTakenAsSaved) {
    ScratchDirectory dir;
    auto opened = SettingsStore::open(dir.file());
    ASSERT_TRUE(opened.store) << opened.error;
    World world;
    setCurrentSettings(world, opened.store.get());
    auto& system = installStore(world);
    world.createObject("Wallet").addComponent<Saver>();
    RawDatabase locker(dir.file());
    // Holding the exclusive lock across the next three frames makes the store's commits fail.
    ASSERT_EQ(locker.exec("BEGIN EXCLUSIVE"), "");
    world.stepFrames(3, 1.0f / 60);
    EXPECT_FALSE(system.lastResult().ok);
    EXPECT_EQ(system.failedCommits(), 2u) << "tried at frames 1 and 2; the next try waits until frame 4";
    EXPECT_EQ(world.log().count("settings not saved"), 1u) << "one line per distinct error";
    ASSERT_EQ(locker.exec("COMMIT"), "");
    world.step(1.0f / 60);
    EXPECT_TRUE(system.lastResult().ok) << "the retry of frame 4 lands";
    auto reopened = SettingsStore::open(dir.file());
    ASSERT_TRUE(reopened.store) << reopened.error;
    // The retry saves the newest value, 400, not the 100 whose commit failed first.
    EXPECT_EQ(reopened.store->getInt("MoneyAmount"), 400);
}

}  // namespace
