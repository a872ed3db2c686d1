// Decoding of one database row into a setting, on good and on hostile input.
#include "platform/store/stored_value.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace mg {
namespace {

// Codes for the first cell of a row. The bad rows below show that 0, 9 and -1 are refused as
// unknown.
constexpr std::int64_t kInt = 1;
constexpr std::int64_t kFloat = 2;
constexpr std::int64_t kString = 3;

// A row lists its cells as type code, integer, real, text, and {} stands for a NULL cell. The name
// becomes the test's name suffix, so it must be unique within the suite and made of letters and
// digits.
struct GoodRow {
    std::string name;
    StoredRow row;
    StoredValue expected;
};

// GoogleTest prints a failing parameter through this operator; without it the struct would be
// shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const GoodRow& c) { return out << c.name; }

class DecodeGoodRow : public ::testing::TestWithParam<GoodRow> {};

TEST_P(DecodeGoodRow, GivesTheValueOfTheRowsType) {
    const DecodeResult result = decodeStoredRow(GetParam().row);
    // This must be an ASSERT, because the next check dereferences the value.
    ASSERT_TRUE(result.value) << result.error;
    EXPECT_EQ(*result.value, GetParam().expected);
}

// The float cases compare exactly, which works because 0.25 and 3.0 have exact binary forms. An
// integer cell is accepted for a float, since SQLite columns can hold either kind, and infinity
// stays infinity instead of counting as out of range. Cells that the type code does not select are
// ignored even when filled.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecodeGoodRow,
    ::testing::Values(
        GoodRow{"Int", {kInt, std::int64_t{42}, {}, {}}, 42},
        GoodRow{"IntMin", {kInt, std::int64_t{std::numeric_limits<int>::min()}, {}, {}},
                std::numeric_limits<int>::min()},
        GoodRow{"Float", {kFloat, {}, 0.25, {}}, 0.25F},
        GoodRow{"FloatHeldAsInteger", {kFloat, {}, std::int64_t{3}, {}}, 3.0F},
        GoodRow{"FloatInfinity", {kFloat, {}, std::numeric_limits<double>::infinity(), {}},
                std::numeric_limits<float>::infinity()},
        GoodRow{"String", {kString, {}, {}, std::string("English")}, std::string("English")},
        GoodRow{"OtherColumnsIgnored", {kString, std::int64_t{5}, 1.5, std::string("x")}, std::string("x")}),
    [](const ::testing::TestParamInfo<GoodRow>& info) { return info.param.name; });

// The same cell order as in a good row, with the complete error text that decoding must give.
struct BadRow {
    std::string name;
    StoredRow row;
    std::string expectedError;
};

std::ostream& operator<<(std::ostream& out, const BadRow& c) { return out << c.name; }

class DecodeBadRow : public ::testing::TestWithParam<BadRow> {};

TEST_P(DecodeBadRow, ExplainsWhyItIsNoValue) {
    const DecodeResult result = decodeStoredRow(GetParam().row);
    EXPECT_FALSE(result.value);
    // The whole message is compared, so a change of wording in the decoder has to be made here
    // too.
    EXPECT_EQ(result.error, GetParam().expectedError);
}

// The range cases sit just past or far past the limits: 1 shifted left by 31 is 2147483648, one
// more than the largest 32-bit int. 1e300 is finite but far above the largest float, about 3.4e38,
// so it is refused while a true infinity is not.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecodeBadRow,
    ::testing::Values(
        BadRow{"UnknownTypeCode", {std::int64_t{9}, std::int64_t{1}, {}, {}}, "unknown type code 9"},
        BadRow{"ZeroTypeCode", {std::int64_t{0}, std::int64_t{1}, {}, {}}, "unknown type code 0"},
        BadRow{"NegativeTypeCode", {std::int64_t{-1}, {}, {}, {}}, "unknown type code -1"},
        BadRow{"NullTypeCode", {{}, std::int64_t{1}, {}, {}}, "type code is NULL, not an integer"},
        BadRow{"TextTypeCode", {std::string("1"), std::int64_t{1}, {}, {}}, "type code is text, not an integer"},
        BadRow{"NullInt", {kInt, {}, {}, {}}, "integer setting holds NULL"},
        BadRow{"RealInIntColumn", {kInt, 1.5, {}, {}}, "integer setting holds a real"},
        BadRow{"IntAboveRange", {kInt, std::int64_t{1} << 31, {}, {}}, "integer setting 2147483648 is out of range"},
        BadRow{"IntBelowRange", {kInt, std::numeric_limits<std::int64_t>::min(), {}, {}},
               "integer setting -9223372036854775808 is out of range"},
        BadRow{"NullFloat", {kFloat, {}, {}, {}}, "float setting holds NULL"},
        BadRow{"TextFloat", {kFloat, {}, std::string("0.5"), {}}, "float setting holds text"},
        BadRow{"FloatBeyondRange", {kFloat, {}, 1e300, {}}, "float setting " + std::to_string(1e300) + " is out of range"},
        BadRow{"NullString", {kString, {}, {}, {}}, "string setting holds NULL"},
        BadRow{"BlobString", {kString, {}, {}, SqlBlob{"ab"}}, "string setting holds a blob"}),
    [](const ::testing::TestParamInfo<BadRow>& info) { return info.param.name; });

}  // namespace
}  // namespace mg
