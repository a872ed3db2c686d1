// Damaged and foreign files: open fails with a message naming the file, and the file keeps every byte.
#include "platform/store/settings_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>

namespace mg {
namespace {

using store_test::RawDatabase;
using store_test::ScratchDirectory;

// Feeds SettingsStore::open files it must refuse, and one empty file it must accept. Each
// DamageCase writes its file to the path it is given; the parameterised test then snapshots the
// bytes, opens the file twice and compares the errors and what is left on disk. The files are made
// in three ways: plain bytes, a real store's bytes cut or overwritten, or SQL run over a raw
// connection for valid databases with the wrong tables or rows. Fixed seeds make the random bytes
// repeat from run to run.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(rng));
    }
    return bytes;
}

// A real settings file of many pages, closed cleanly (its journal folded back into the file).
std::string savedStoreBytes(const std::filesystem::path& file) {
    {
        StoreOpenResult result = SettingsStore::open(file);
        EXPECT_TRUE(result.store) << result.error;
        // The values alone come to 200,000 bytes, over 48 pages of 4096, so the pages damaged by
        // offset below lie well inside the file.
        for (int i = 0; i < 2000; ++i) {
            result.store->setString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        }
        EXPECT_TRUE(result.store->commitFrame());
    }
    // The block above has destroyed the store by now. Read while it was open, the main file could
    // lack pages still held in the WAL journal.
    std::string bytes = store_test::readBytes(file);
    std::filesystem::remove(file);
    return bytes;
}

// Goes around the store to write tables and rows straight into the file. ASSERT_EQ returns only
// from this helper, so after a failed statement the calling test still runs on, already marked as
// failed.
void plantRows(const std::filesystem::path& file, const std::vector<std::string>& statements) {
    RawDatabase raw(file);
    for (const std::string& sql : statements) {
        ASSERT_EQ(raw.exec(sql), "") << sql;
    }
}

struct DamageCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    std::string name;
    // Must leave a file that is not empty at the path; the test stops otherwise.
    std::function<void(const std::filesystem::path&)> make;
    std::string expectedText;  // a part of the error beside the file name
};

std::ostream& operator<<(std::ostream& out, const DamageCase& c) { return out << c.name; }

class DamagedSettingsFile : public ::testing::TestWithParam<DamageCase> {
protected:
    ScratchDirectory dir_;
};

TEST_P(DamagedSettingsFile, OpenFailsNamingTheFileAndLeavesItUntouched) {
    const DamageCase& c = GetParam();
    const auto file = dir_.file();
    c.make(file);
    const std::string before = store_test::readBytes(file);
    // An empty file opens as a fresh store, so a case that wrote nothing would be testing
    // something else.
    ASSERT_FALSE(before.empty());

    StoreOpenResult result = SettingsStore::open(file);
    EXPECT_FALSE(result.store);
    EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.expectedText), std::string::npos) << result.error;
    EXPECT_EQ(store_test::readBytes(file), before) << "the file was changed";

    StoreOpenResult again = SettingsStore::open(file);
    EXPECT_FALSE(again.store) << "a second open must not find a replaced file";
    // The same text twice shows that the first attempt left nothing behind that changes the
    // diagnosis.
    EXPECT_EQ(again.error, result.error);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsFile,
    ::testing::Values(
        DamageCase{"RandomBytes", [](const auto& f) { store_test::writeBytes(f, randomBytes(8192, 7)); },
                   "not a database"},
        DamageCase{"TextFile", [](const auto& f) { store_test::writeBytes(f, "openlevel=3\nkey=2\n"); },
                   "not a database"},
        DamageCase{"HeaderCutShort",
                   [](const auto& f) { store_test::writeBytes(f, savedStoreBytes(f).substr(0, 60)); },
                   "malformed"},
        DamageCase{"TruncatedToHalf",
                   [](const auto& f) {
                       // The header survives in the first half, while the later pages it counts
                       // are gone.
                       const std::string bytes = savedStoreBytes(f);
                       store_test::writeBytes(f, bytes.substr(0, bytes.size() / 2));
                   },
                   "malformed"},
        DamageCase{"PageOverwritten",
                   [](const auto& f) {
                       std::string bytes = savedStoreBytes(f);
                       const std::string garbage = randomBytes(4096, 11);
                       // Overwrites the fourth page, bytes 12288 to 16383, with as many bytes, so
                       // the file's size and its header stay right and only the content is bad.
                       bytes.replace(4096 * 3, garbage.size(), garbage);
                       store_test::writeBytes(f, bytes);
                   },
                   "malformed"},
        DamageCase{"PageZeroed",
                   [](const auto& f) {
                       std::string bytes = savedStoreBytes(f);
                       // Zeroes bytes 8292 to 12287: the third page keeps its first 100 bytes and
                       // loses the rest, and the file keeps its length.
                       bytes.replace(4096 * 2 + 100, 4096 - 100, std::string(4096 - 100, '\0'));
                       store_test::writeBytes(f, bytes);
                   },
                   "the database is damaged: *** in database main ***"},
        DamageCase{"WrongColumns",
                   [](const auto& f) { plantRows(f, {"CREATE TABLE settings (key TEXT, value TEXT)"}); },
                   "the column \"key\" TEXT where \"key\" TEXT PRIMARY KEY NOT NULL belongs"},
        DamageCase{"MissingColumn",
                   [](const auto& f) {
                       plantRows(f, {"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                                     "NULL, int_value INTEGER, real_value REAL)"});
                   },
                   "lacks the column \"text_value\""},
        DamageCase{"ForeignDatabase",
                   [](const auto& f) { plantRows(f, {"CREATE TABLE players (id INTEGER, name TEXT)"}); },
                   "no \"settings\" table but has \"players\""},
        DamageCase{"UnknownTypeCode",
                   [](const auto& f) {
                       // The first row is valid, so the error has to pick out the second one by
                       // its key.
                       plantRows(f, {store_test::kSettingsTableSql,
                                     "INSERT INTO settings VALUES ('openlevel', 1, 3, NULL, NULL)",
                                     "INSERT INTO settings VALUES ('clowns', 9, 2, NULL, NULL)"});
                   },
                   "setting \"clowns\": unknown type code 9"},
        DamageCase{"NullValue",
                   [](const auto& f) {
                       plantRows(f, {store_test::kSettingsTableSql,
                                     "INSERT INTO settings VALUES ('Language', 3, NULL, NULL, NULL)"});
                   },
                   "setting \"Language\": string setting holds NULL"},
        DamageCase{"IntBeyondRange",
                   [](const auto& f) {
                       // 1099511627776 is 2^40: it fits SQLite's 64-bit integer column but not a
                       // 32-bit int, whose maximum is 2147483647.
                       plantRows(f, {store_test::kSettingsTableSql,
                                     "INSERT INTO settings VALUES ('MoneyAmount', 1, 1099511627776, NULL, NULL)"});
                   },
                   "setting \"MoneyAmount\": integer setting 1099511627776 is out of range"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// The counterpart to the damaged files: SQLite takes a file of zero bytes as a new database, so
// there is nothing to protect and the store must open and commit.
TEST(EmptySettingsFile, OpensAsAFreshStore) {
    ScratchDirectory dir;
    store_test::writeBytes(dir.file(), "");
    StoreOpenResult result = SettingsStore::open(dir.file());
    ASSERT_TRUE(result.store) << result.error;
    EXPECT_FALSE(result.store->hasKey("openlevel"));
    result.store->setInt("openlevel", 1);
    EXPECT_TRUE(result.store->commitFrame());
}

}  // namespace
}  // namespace mg
