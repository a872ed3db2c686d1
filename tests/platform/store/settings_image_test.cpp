// Reading a settings database from bytes: the same checks as opening the file.
#include "platform/store/settings_image.h"
#include "platform/store/settings_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

using store_test::RawDatabase;
using store_test::ScratchDirectory;

TEST(SettingsImage, ASavedFileReadsAsItsValues) {
    ScratchDirectory dir;
    {
        // The inner scope closes the store before the file is read. Closing the last connection
        // moves the WAL's content into the main file, and the image is made from that file alone.
        StoreOpenResult result = SettingsStore::open(dir.file());
        ASSERT_TRUE(result.store) << result.error;
        result.store->setInt("openlevel", 4);
        ASSERT_TRUE(result.store->setFloat("volume", 0.5F));
        result.store->setString("Language", "English");
        ASSERT_TRUE(result.store->commitFrame());
    }
    const SettingsLoadResult loaded = loadSettingsImage(store_test::readBytes(dir.file()));
    ASSERT_TRUE(loaded.values) << loaded.error;
    const SettingsMap expected{{"openlevel", 4}, {"volume", 0.5F}, {"Language", std::string("English")}};
    EXPECT_EQ(*loaded.values, expected);
}

TEST(SettingsImage, NoBytesReadAsAnEmptyStore) {
    // Empty input counts as a store without settings, not as an error, so values is present but
    // holds nothing.
    const SettingsLoadResult loaded = loadSettingsImage("");
    ASSERT_TRUE(loaded.values) << loaded.error;
    EXPECT_TRUE(loaded.values->empty());
}

TEST(SettingsImage, BadImagesGiveTheOpenErrors) {
    ScratchDirectory dir;
    {
        // Written through plain SQL to get a row with a type code that loading rejects. The scope
        // ends the connection before the bytes are read.
        RawDatabase raw(dir.file());
        ASSERT_EQ(raw.exec(store_test::kSettingsTableSql), "");
        ASSERT_EQ(raw.exec("INSERT INTO settings VALUES ('char', 7, 1, NULL, NULL)"), "");
    }
    // The cases fail at different depths: no SQLite header at all, a correct 16-byte header
    // followed by rubbish, and a well-formed database with one bad row. The header needs its
    // explicit length to keep the closing nul.
    const struct {
        std::string bytes;
        std::string expectedError;
    } cases[] = {
        {std::string(512, '\x5A'), "not a database"},
        {std::string("SQLite format 3\0", 16) + std::string(200, '\xFF'), "not a database"},
        {store_test::readBytes(dir.file()), "setting \"char\": unknown type code 7"},
    };
    for (const auto& c : cases) {
        const SettingsLoadResult loaded = loadSettingsImage(c.bytes);
        EXPECT_FALSE(loaded.values);
        EXPECT_NE(loaded.error.find(c.expectedError), std::string::npos) << loaded.error;
    }
}

}  // namespace
}  // namespace mg
