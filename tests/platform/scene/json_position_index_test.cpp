// The position index: where each value and key of a JSON text starts, on any input.
#include "platform/scene/json_position_index.h"
#include "platform/scene/json_path.h"

#include <gtest/gtest.h>

#include <random>

using namespace mg;

namespace {

// Checks that an index built from raw JSON text gives byte offsets for paths such as
// objects[0].name, that offsets turn into lines and columns, and that paths survive writing and
// reading. Expected offsets come from searching the same text for a needle, so a needle has to
// appear first at the intended place. Damaged and random texts get the same queries, where only
// the range of the answer is checked.
constexpr const char* kText = R"({
  "scene": "Level",
  "objects": [
    {"name": "A", "children": [ {"name": "B"}, {"name": "C", "x": [1, [2, 3], {"y": null}]} ]},
    {"name": "esc\"aped", "odd key": true, "\u0041pple": -1.5e3}
  ],
  "empty": {}, "list": []
})";

std::size_t offsetOf(std::string_view text, std::string_view needle) { return text.find(needle); }

TEST(JsonPositionIndex, FindsTheStartOfEveryValueByPath) {
    const JsonPositionIndex index(kText);
    const std::string_view text = kText;
    const struct {
        const char* path;
        const char* needle;
    } cases[] = {
        {"", "{\n"},
        {"scene", "\"Level\""},
        {"objects", "[\n"},
        {"objects[0]", "{\"name\": \"A\""},
        {"objects[0].name", "\"A\""},
        {"objects[0].children[1]", "{\"name\": \"C\""},
        {"objects[0].children[1].x[1]", "[2, 3]"},
        {"objects[0].children[1].x[1][1]", "3]"},
        {"objects[0].children[1].x[2].y", "null"},
        {"objects[1].name", "\"esc\\\"aped\""},
        {"objects[1][\"odd key\"]", "true"},
        {"objects[1].Apple", "-1.5e3"},
        {"empty", "{}"},
        {"list", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto at = index.valueOffset(c.path);
        ASSERT_TRUE(at.has_value());
        EXPECT_EQ(*at, offsetOf(text, c.needle));
    }
    EXPECT_FALSE(index.valueOffset("objects[2]").has_value());
    EXPECT_FALSE(index.valueOffset("list[0]").has_value());
}

TEST(JsonPositionIndex, FindsKeysAndTheirRepetitions) {
    const std::string text = R"({"a": 1, "b": {"c": 2}, "a": 3})";
    const JsonPositionIndex index(text);
    EXPECT_EQ(index.keyOffset("a"), text.find("\"a\""));
    // The second argument counts repetitions from zero: the first "a" starts at byte 1, repetition
    // 1 at byte 24.
    EXPECT_EQ(index.keyOffset("a", 1), text.rfind("\"a\""));
    EXPECT_EQ(index.keyOffset("b.c"), text.find("\"c\""));
    EXPECT_EQ(index.valueOffset("a"), text.find('1')) << "the first value of a repeated key";
    EXPECT_FALSE(index.keyOffset("z").has_value());
}

TEST(JsonPositionIndex, AMissingPathFallsBackToItsNearestEnclosingValue) {
    const JsonPositionIndex index(kText);
    const std::string_view text = kText;
    // children exists but has no element 7, so its own start is the answer. Below, a string has no
    // members and answers for itself, and with no match at all it is the root at 0.
    EXPECT_EQ(index.nearestValueOffset("objects[0].children[7].name"), offsetOf(text, "[ {\"name\": \"B\"}"));
    EXPECT_EQ(index.nearestValueOffset("objects[0].name.deeper"), offsetOf(text, "\"A\""));
    EXPECT_EQ(index.nearestValueOffset("nothing.at.all"), 0u);
}

TEST(TextPosition, CountsLinesAndCharactersFromOne) {
    const std::string text = "ab\ncd\n\xC3\xA9x\n";  // "é" is two bytes and one column
    EXPECT_EQ(textPosition(text, 0).line, 1);
    EXPECT_EQ(textPosition(text, 0).column, 1);
    EXPECT_EQ(textPosition(text, 4).line, 2);
    EXPECT_EQ(textPosition(text, 4).column, 2);
    // Byte 8 is the x: two newlines come before it, and the two bytes of one character count once.
    EXPECT_EQ(textPosition(text, 8).line, 3);
    EXPECT_EQ(textPosition(text, 8).column, 2) << "after é";
    EXPECT_EQ(textPosition(text, 999).line, 4) << "past the end is the end";
    const std::string bom = "\xEF\xBB\xBF{\"a\": 1}";
    // The mark shifts byte offsets but not columns: the digit is at byte 9, yet its column is 7,
    // as it would be without the mark.
    EXPECT_EQ(textPosition(bom, bom.find('1')).column, 7) << "a byte-order mark takes no column";
    EXPECT_EQ(JsonPositionIndex(bom).valueOffset("a"), bom.find('1'));
}

TEST(JsonPositionIndex, AcceptsAnyInputWithoutFailing) {
    const std::string valid = kText;
    // Every prefix of a valid text, random bytes, and deep nesting.
    for (std::size_t n = 0; n <= valid.size(); ++n) {
        const JsonPositionIndex index(valid.substr(0, n));
        // A cut text may lack the path, so only the bound is fixed: the answer may not lie past
        // the end, which leaves 0 for the empty prefix.
        EXPECT_LE(index.nearestValueOffset("objects[0].children[1].x"), n);
    }
    std::mt19937 rng(7);
    const std::string alphabet = "{}[]\":,\\ u0a1\n-e.tfn";
    for (int round = 0; round < 2000; ++round) {
        std::string junk(static_cast<std::size_t>(rng() % 64), ' ');
        // Odd rounds draw from JSON punctuation to get almost valid structure, even rounds take
        // arbitrary bytes.
        for (auto& ch : junk) ch = round % 2 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng());
        const JsonPositionIndex index(junk);
        EXPECT_LE(index.nearestValueOffset("a[0].b"), junk.size());
    }
    // A reader that recursed once per bracket would need 200000 nested calls here. Each [0] steps
    // one bracket inward, so three of them land on byte 3.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const JsonPositionIndex index(deep);
    EXPECT_EQ(index.valueOffset("[0][0][0]"), 3u);
}

}  // namespace

namespace {

TEST(JsonPath, WrittenPathsReadBackSegmentBySegment) {
    std::string path;
    appendJsonKey(path, "objects");
    appendJsonIndex(path, 12);
    appendJsonKey(path, "odd \"key\".x");
    appendJsonKey(path, "fields");
    // The first key has no dot before it; a key holding a dot needs the bracket form, or its dot
    // would be read as a separator.
    EXPECT_EQ(path, R"(objects[12]["odd \"key\".x"].fields)");
    const auto segments = parseJsonPath(path);
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].key, "objects");
    EXPECT_TRUE(segments[1].isIndex);
    EXPECT_EQ(segments[1].index, 12u);
    EXPECT_EQ(segments[2].key, "odd \"key\".x");
    EXPECT_EQ(segments[3].key, "fields");
    EXPECT_EQ(displayJsonPath(""), "(document)");
    EXPECT_EQ(parseJsonPath("a[").size(), 1u) << "reading stops at a malformed segment";
}

}  // namespace
