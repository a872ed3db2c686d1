// The game's access to the store of its world, with and without one.
#include "platform/core/world.h"
#include "platform/store/current_settings.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mg {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// Stores are opened inside the test bodies, so they are destroyed before these members: the world
// and the directory outlive the store that uses them.
class CurrentSettingsTest : public ::testing::Test {
protected:
    store_test::ScratchDirectory dir_;
    World world;
};

TEST_F(CurrentSettingsTest, WithoutAStoreReadsGiveDefaultsAndEachDroppedWriteLogsOneLine) {
    // A null store means that the world has none: reads return the caller's fallback and writes
    // are dropped.
    setCurrentSettings(world, nullptr);
    EXPECT_EQ(settings::getInt(world, "openlevel", 1), 1);
    EXPECT_EQ(settings::getFloat(world, "volume", 0.5F), 0.5F);
    EXPECT_EQ(settings::getString(world, "Language", "English"), "English");
    EXPECT_FALSE(settings::hasKey(world, "openlevel"));

    // The capture spans just the five writing calls, so the line count below is one per call. The
    // save comes after it and reports through its result instead.
    CaptureStderr();
    settings::setInt(world, "openlevel", 2);
    settings::setFloat(world, "volume", 1.0F);
    settings::setString(world, "Language", "English");
    settings::deleteKey(world, "key");
    settings::deleteAll(world);
    const std::string log = GetCapturedStderr();

    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 5) << log;
    EXPECT_NE(log.find("dropped the write of \"openlevel\""), std::string::npos) << log;
    EXPECT_NE(log.find("dropped the deletion of \"key\""), std::string::npos) << log;
    const SaveResult saved = settings::save(world);
    EXPECT_FALSE(saved.ok) << "a save with no store is not a success";
    EXPECT_FALSE(saved.error.empty());
}

TEST_F(CurrentSettingsTest, ReadsAndWritesGoToTheCurrentStore) {
    StoreOpenResult opened = SettingsStore::open(dir_.file());
    ASSERT_TRUE(opened.store) << opened.error;
    setCurrentSettings(world, opened.store.get());
    settings::setInt(world, "openlevel", 3);
    EXPECT_TRUE(settings::setFloat(world, "volume", 0.75F));
    settings::setString(world, "Language", "English");
    // Reading from the store itself proves that the write went through; reading back through the
    // same free functions would not show where the value is kept.
    EXPECT_EQ(opened.store->getInt("openlevel"), 3);
    EXPECT_EQ(settings::getFloat(world, "volume"), 0.75F);
    EXPECT_EQ(settings::getString(world, "Language"), "English");
    settings::deleteKey(world, "openlevel");
    EXPECT_FALSE(settings::hasKey(world, "openlevel"));
    EXPECT_TRUE(settings::save(world));
    // The save must have flushed the queued writes and the deletion, which leaves the store with
    // nothing to commit.
    EXPECT_FALSE(opened.store->hasPendingChanges());
}

TEST_F(CurrentSettingsTest, ADestroyedStoreIsNoLongerCurrent) {
    StoreOpenResult opened = SettingsStore::open(dir_.file());
    ASSERT_TRUE(opened.store) << opened.error;
    setCurrentSettings(world, opened.store.get());
    // The store dies while it is still the world's current one. The world must then report null
    // rather than keep a dangling pointer, and reads fall back to the default, here 9.
    opened.store.reset();
    EXPECT_EQ(currentSettings(world), nullptr);
    EXPECT_EQ(settings::getInt(world, "openlevel", 9), 9);
}

TEST_F(CurrentSettingsTest, EachWorldPlaysWithItsOwnStore) {
    StoreOpenResult opened = SettingsStore::open(dir_.file());
    ASSERT_TRUE(opened.store) << opened.error;
    setCurrentSettings(world, opened.store.get());
    // This world is created after the first one got its store, so it would show a setting that
    // leaked between worlds or was inherited by new ones.
    World other;
    settings::setInt(world, "openlevel", 4);
    EXPECT_EQ(currentSettings(other), nullptr);
    EXPECT_EQ(settings::getInt(other, "openlevel", 1), 1) << "a world without a store reads defaults";
    EXPECT_EQ(settings::getInt(world, "openlevel"), 4);
}

}  // namespace
}  // namespace mg
