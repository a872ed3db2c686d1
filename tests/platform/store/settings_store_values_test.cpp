// What the game reads back from the store: defaults, types, deletion, persistence.
#include "platform/store/settings_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace mg {
namespace {

using store_test::RawDatabase;
using store_test::ScratchDirectory;

// Checks what a SettingsStore gives back after writes, deletions, changes of type and reopening.
// Where persistence matters, a test lets the store go out of scope and opens the same file again,
// so the second read comes from the disk and not from memory; a commitFrame must come first, since
// that is what brings the changes to the file. The helpers readAs, defaultFor and write map a
// StoredValue or StoredType to the matching getter, default or setter, so one parameterised body
// serves int, float and string.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -7.5F;
const std::string kStringDefault = "default";

// Reads a key with the getter of `type`, passing a default that no test stores.
StoredValue readAs(const SettingsStore& store, std::string_view key, StoredType type) {
    // The returned variant records which getter ran, and comparing two variants compares the type
    // held before the value: an int 1 never equals a float 1.0.
    switch (type) {
        case StoredType::Int: return store.getInt(key, kIntDefault);
        case StoredType::Float: return store.getFloat(key, kFloatDefault);
        case StoredType::String: return store.getString(key, kStringDefault);
    }
    return {};
}

// Gives what readAs returns for a key that is absent or holds another type, so both functions must
// use the same constants.
StoredValue defaultFor(StoredType type) {
    switch (type) {
        case StoredType::Int: return kIntDefault;
        case StoredType::Float: return kFloatDefault;
        case StoredType::String: return kStringDefault;
    }
    return {};
}

// Picks the setter by the type the variant holds. setFloat is the one checked here because it can
// refuse a value; a failed ASSERT_TRUE leaves only this helper, not the calling test.
void write(SettingsStore& store, std::string_view key, const StoredValue& value) {
    if (const auto* i = std::get_if<int>(&value)) {
        store.setInt(key, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        ASSERT_TRUE(store.setFloat(key, *f));
    } else {
        store.setString(key, std::get<std::string>(value));
    }
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // ASSERT macros need a void function, so a failed open is only recorded here and a null
    // pointer is returned. Callers must check the pointer before using it.
    std::unique_ptr<SettingsStore> open() {
        StoreOpenResult result = SettingsStore::open(dir_.file());
        EXPECT_TRUE(result.store) << result.error;
        return std::move(result.store);
    }

    // One directory for the whole test, so a second open() finds the file the first one wrote;
    // googletest builds a new fixture, and with it a new directory, for each test.
    ScratchDirectory dir_;
};

TEST_F(SettingsStoreTest, AbsentKeysReadAsTheGivenDefaultOrZero) {
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->hasKey("openlevel"));
    EXPECT_EQ(store->getInt("openlevel"), 0);
    EXPECT_EQ(store->getInt("openlevel", 1), 1);
    EXPECT_EQ(store->getFloat("volume"), 0.0F);
    EXPECT_EQ(store->getFloat("volume", 0.5F), 0.5F);
    EXPECT_EQ(store->getString("Language"), "");
    EXPECT_EQ(store->getString("Language", "English"), "English");
}

TEST_F(SettingsStoreTest, KeysAreCaseSensitive) {
    auto store = open();
    ASSERT_TRUE(store);
    // Nothing is committed here, so the lookups see a value that is still pending.
    store->setInt("key", 3);
    EXPECT_FALSE(store->hasKey("Key"));
    EXPECT_EQ(store->getInt("KEY", kIntDefault), kIntDefault);
    EXPECT_EQ(store->getInt("key"), 3);
}

struct RoundTripCase {
    // Names the test and so must be letters and digits; the key cannot serve, as it may be empty
    // or hold spaces and NUL bytes.
    std::string name;
    std::string key;
    StoredValue value;
};

std::ostream& operator<<(std::ostream& out, const RoundTripCase& c) { return out << c.name; }

// The base fixture is not parameterised, so the parameter comes in through WithParamInterface.
class SettingsRoundTrip : public SettingsStoreTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SettingsRoundTrip, ReadsBackRightAfterTheWriteAndAfterReopening) {
    const RoundTripCase& c = GetParam();
    const StoredType type = storedTypeOf(c.value);
    {
        auto store = open();
        ASSERT_TRUE(store);
        write(*store, c.key, c.value);
        // Read before the commit: the value must be visible at once, while it is still pending.
        EXPECT_EQ(readAs(*store, c.key, type), c.value) << "read in the same frame";
        ASSERT_TRUE(store->commitFrame());
    }
    auto reopened = open();
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->hasKey(c.key));
    EXPECT_EQ(readAs(*reopened, c.key, type), c.value) << "read after reopening";
}

// The edges of each type. 0.1F has no exact binary form but must return bit for bit, and 3.0F must
// stay a float although it is whole. Strings with a NUL byte are given an explicit length, 3 for
// "a\0b" and 7 for the key, because a plain literal would be cut at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsRoundTrip,
    ::testing::Values(RoundTripCase{"GameInt", "openlevel", 4}, RoundTripCase{"NegativeInt", "MoneyAmount", -20},
                      RoundTripCase{"IntMin", "min", std::numeric_limits<int>::min()},
                      RoundTripCase{"IntMax", "max", std::numeric_limits<int>::max()},
                      RoundTripCase{"InexactFloat", "volume", 0.1F},
                      RoundTripCase{"WholeFloat", "speed", 3.0F},
                      RoundTripCase{"FloatMax", "big", std::numeric_limits<float>::max()},
                      RoundTripCase{"FloatDenormal", "tiny", std::numeric_limits<float>::denorm_min()},
                      RoundTripCase{"FloatInfinity", "far", -std::numeric_limits<float>::infinity()},
                      RoundTripCase{"GameString", "Language", std::string("English")},
                      RoundTripCase{"EmptyString", "empty", std::string()},
                      RoundTripCase{"Utf8String", "name", std::string("J\xC3\xBCrgen \xE2\x9C\x93")},
                      RoundTripCase{"StringWithNul", "nul", std::string("a\0b", 3)},
                      RoundTripCase{"LongString", "long", std::string(100000, 'x')},
                      RoundTripCase{"EmptyKey", "", 1},
                      RoundTripCase{"KeyWithNulAndSpaces", std::string("a key\0x", 7), 2}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

// The two values must differ in type: the test expects a read with the first one's type to give
// the default after the second write.
struct TypePair {
    StoredValue first;
    StoredValue second;
};

class SettingsTypeReplacement : public SettingsStoreTest, public ::testing::WithParamInterface<TypePair> {};

TEST_P(SettingsTypeReplacement, AWriteOfAnotherTypeReplacesTheValueAndItsType) {
    const TypePair& pair = GetParam();
    const StoredType oldType = storedTypeOf(pair.first);
    const StoredType newType = storedTypeOf(pair.second);
    {
        auto store = open();
        ASSERT_TRUE(store);
        write(*store, "k", pair.first);
        ASSERT_TRUE(store->commitFrame());
        // The first value is already committed, so this write has to replace a row in the file and
        // not just a pending change.
        write(*store, "k", pair.second);
        EXPECT_EQ(readAs(*store, "k", newType), pair.second);
        EXPECT_EQ(readAs(*store, "k", oldType), defaultFor(oldType));
        ASSERT_TRUE(store->commitFrame());
    }
    RawDatabase raw(dir_.file());
    // Looks at the table without the store's help: the key has a single row, and its type column
    // holds the number of the new StoredType.
    EXPECT_EQ(raw.queryInt("SELECT count(*) FROM settings WHERE key = 'k'"), 1);
    EXPECT_EQ(raw.queryInt("SELECT type FROM settings WHERE key = 'k'"), static_cast<long long>(newType));
    auto reopened = open();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(readAs(*reopened, "k", newType), pair.second);
    EXPECT_EQ(readAs(*reopened, "k", oldType), defaultFor(oldType));
}

// Three types give 3 x 2 = 6 ordered pairs of different types, and all six are here.
INSTANTIATE_TEST_SUITE_P(AllTypePairs, SettingsTypeReplacement,
                         ::testing::Values(TypePair{5, 2.5F}, TypePair{5, std::string("five")},
                                           TypePair{2.5F, 5}, TypePair{2.5F, std::string("x")},
                                           TypePair{std::string("x"), 5}, TypePair{std::string("x"), 2.5F}));

struct WrongTypeCase {
    StoredValue stored;
    // Must differ from the type of the stored value, or the read would rightly return that value
    // and not the default.
    StoredType readAs;
};

class SettingsWrongTypeRead : public SettingsStoreTest, public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(SettingsWrongTypeRead, ReturnsTheDefaultWithoutConversionWhileTheKeyExists) {
    const WrongTypeCase& c = GetParam();
    auto store = open();
    ASSERT_TRUE(store);
    write(*store, "k", c.stored);
    EXPECT_TRUE(store->hasKey("k"));
    // With an int 1 stored, a float read must give -7.5, not 1.0.
    EXPECT_EQ(readAs(*store, "k", c.readAs), defaultFor(c.readAs));
    EXPECT_EQ(readAs(*store, "k", storedTypeOf(c.stored)), c.stored) << "the stored value is untouched";
}

// Values that a converting store would turn into each other: 1 and 1.0 and "1".
INSTANTIATE_TEST_SUITE_P(
    AllMismatches, SettingsWrongTypeRead,
    ::testing::Values(WrongTypeCase{1, StoredType::Float}, WrongTypeCase{1, StoredType::String},
                      WrongTypeCase{1.0F, StoredType::Int}, WrongTypeCase{1.0F, StoredType::String},
                      WrongTypeCase{std::string("1"), StoredType::Int},
                      WrongTypeCase{std::string("1"), StoredType::Float}));

// SQLite stores a bound NaN as NULL, so the value could not be read back; the setter has to turn
// it away before it is queued.
TEST_F(SettingsStoreTest, SetFloatRefusesNanAndKeepsTheOldValue) {
    auto store = open();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setFloat("volume", 0.25F));
    // Committing the good value first empties the queue, so the last check below can only fail
    // because of the refused write.
    ASSERT_TRUE(store->commitFrame());
    EXPECT_FALSE(store->setFloat("volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(store->getFloat("volume"), 0.25F);
    EXPECT_NE(store->lastError().find("NaN"), std::string::npos) << store->lastError();
    EXPECT_FALSE(store->hasPendingChanges());
}

TEST_F(SettingsStoreTest, DeleteKeyRemovesOnlyThatKeyNowAndAfterReopening) {
    {
        auto store = open();
        ASSERT_TRUE(store);
        store->setInt("openlevel", 3);
        store->setInt("key", 2);
        ASSERT_TRUE(store->commitFrame());
        store->deleteKey("openlevel");
        // Deleting a key that does not exist must do no harm: the commit below still has to
        // succeed.
        store->deleteKey("never-written");
        EXPECT_FALSE(store->hasKey("openlevel"));
        EXPECT_EQ(store->getInt("openlevel", kIntDefault), kIntDefault);
        ASSERT_TRUE(store->commitFrame());
    }
    auto reopened = open();
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(reopened->hasKey("openlevel"));
    EXPECT_EQ(reopened->getInt("key"), 2);
}

TEST_F(SettingsStoreTest, ADeleteThenAWriteInOneFrameKeepsTheWrite) {
    {
        auto store = open();
        ASSERT_TRUE(store);
        store->setInt("k", 1);
        ASSERT_TRUE(store->commitFrame());
        // Both changes wait for the same commit, and the later one must win. The value also goes
        // from int to string, so an old row left in place would read as the empty default.
        store->deleteKey("k");
        store->setString("k", "back");
        ASSERT_TRUE(store->commitFrame());
    }
    auto reopened = open();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getString("k"), "back");
}

TEST_F(SettingsStoreTest, DeleteAllRemovesEveryKeyButNotLaterWritesOfTheSameFrame) {
    {
        auto store = open();
        ASSERT_TRUE(store);
        store->setInt("openlevel", 5);
        store->setString("Language", "English");
        ASSERT_TRUE(store->commitFrame());
        store->setInt("MoneyAmount", 100);  // queued before deleteAll: dropped by it
        // Covers both kinds of key at once: openlevel and Language are already in the file,
        // MoneyAmount is only pending.
        store->deleteAll();
        EXPECT_FALSE(store->hasKey("openlevel"));
        EXPECT_FALSE(store->hasKey("MoneyAmount"));
        store->setInt("key", 1);
        // This one commit carries the clearing and the write of "key" after it, so the reopened
        // file must hold "key" alone of the four.
        ASSERT_TRUE(store->commitFrame());
    }
    auto reopened = open();
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(reopened->hasKey("openlevel"));
    EXPECT_FALSE(reopened->hasKey("Language"));
    EXPECT_FALSE(reopened->hasKey("MoneyAmount"));
    EXPECT_EQ(reopened->getInt("key"), 1);
}

TEST_F(SettingsStoreTest, OpenCreatesMissingDirectories) {
    // Neither "a" nor "b" exists yet, so the open has to create both before SQLite can create the
    // file.
    const auto file = dir_.path() / "a" / "b" / "settings.db";
    StoreOpenResult result = SettingsStore::open(file);
    ASSERT_TRUE(result.store) << result.error;
    result.store->setInt("k", 1);
    ASSERT_TRUE(result.store->commitFrame());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST_F(SettingsStoreTest, OpenOfADirectoryFailsNamingIt) {
    const auto file = dir_.path() / "folder.db";
    // Makes the database path itself a directory, which cannot be opened as a file.
    std::filesystem::create_directories(file);
    StoreOpenResult result = SettingsStore::open(file);
    EXPECT_FALSE(result.store);
    EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
}

}  // namespace
}  // namespace mg
