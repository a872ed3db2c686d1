// The game's access to the current store, with and without one.
#include "platform/store/current_settings.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mg {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

class CurrentSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { setCurrentSettings(nullptr); }
    store_test::ScratchDirectory dir_;
};

TEST_F(CurrentSettingsTest, WithoutAStoreReadsGiveDefaultsAndEachDroppedWriteLogsOneLine) {
    setCurrentSettings(nullptr);
    EXPECT_EQ(settings::getInt("openlevel", 1), 1);
    EXPECT_EQ(settings::getFloat("volume", 0.5F), 0.5F);
    EXPECT_EQ(settings::getString("Language", "English"), "English");
    EXPECT_FALSE(settings::hasKey("openlevel"));

    CaptureStderr();
    settings::setInt("openlevel", 2);
    settings::setFloat("volume", 1.0F);
    settings::setString("Language", "English");
    settings::deleteKey("key");
    settings::deleteAll();
    const std::string log = GetCapturedStderr();

    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 5) << log;
    EXPECT_NE(log.find("dropped the write of \"openlevel\""), std::string::npos) << log;
    EXPECT_NE(log.find("dropped the deletion of \"key\""), std::string::npos) << log;
    const SaveResult saved = settings::save();
    EXPECT_FALSE(saved.ok) << "a save with no store is not a success";
    EXPECT_FALSE(saved.error.empty());
}

TEST_F(CurrentSettingsTest, ReadsAndWritesGoToTheCurrentStore) {
    StoreOpenResult opened = SettingsStore::open(dir_.file());
    ASSERT_TRUE(opened.store) << opened.error;
    setCurrentSettings(opened.store.get());
    settings::setInt("openlevel", 3);
    EXPECT_TRUE(settings::setFloat("volume", 0.75F));
    settings::setString("Language", "English");
    EXPECT_EQ(opened.store->getInt("openlevel"), 3);
    EXPECT_EQ(settings::getFloat("volume"), 0.75F);
    EXPECT_EQ(settings::getString("Language"), "English");
    settings::deleteKey("openlevel");
    EXPECT_FALSE(settings::hasKey("openlevel"));
    EXPECT_TRUE(settings::save());
    EXPECT_FALSE(opened.store->hasPendingChanges());
}

TEST_F(CurrentSettingsTest, ADestroyedStoreIsNoLongerCurrent) {
    StoreOpenResult opened = SettingsStore::open(dir_.file());
    ASSERT_TRUE(opened.store) << opened.error;
    setCurrentSettings(opened.store.get());
    opened.store.reset();
    EXPECT_EQ(currentSettings(), nullptr);
    EXPECT_EQ(settings::getInt("openlevel", 9), 9);
}

}  // namespace
}  // namespace mg
