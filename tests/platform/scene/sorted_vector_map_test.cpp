// The engine's JSON objects are sorted arrays: every value must read, compare, hash and print exactly as with
// the library's default tree objects, whatever order the keys come in and however the objects are changed.
#include "platform/scene/field_json.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

using namespace mg;

namespace {

using TreeJson = nlohmann::json;

// Texts whose keys come in every kind of order: sorted, reversed, shuffled, prefixes of one another, letters
// above 127 (compared unsigned), escapes, empty keys, nesting, repeated keys (the library keeps the last).
const char* const kTexts[] = {
    R"({})",
    R"({"b": 1, "a": 2})",
    R"({"a": 1, "b": 2, "c": 3})",
    R"({"z": 1, "y": 2, "x": 3, "w": 4, "v": 5})",
    R"({"ab": 1, "a": 2, "abc": 3, "": 4, "b": 5})",
    R"({"\u00e9t\u00e9": 1, "ete": 2, "Zed": 3, "zed": 4, "\u0001": 5})",
    R"({"id": "o1", "name": "Object1", "tag": "Untagged", "layer": 0, "active": true, "position": [1, 0.5, -2.25],
        "components": [{"type": "Mover", "id": "m1", "fields": {"speed": 2.5, "target": {"ref": "o1"}}}],
        "children": [{"name": "C", "scale": [1, 1, 1]}]})",
    R"({"k": 1, "k": 2, "j": {"q": [], "p": {}}, "k": 3})",
    R"([{"b": {"d": 1, "c": 2}}, {"a": null}, [], "text", 1.5, -3, 18446744073709551615])",
};

TEST(SortedVectorMap, ParsedValuesPrintCompareAndHashAsTreeObjectsDo) {
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        const Json flat = Json::parse(text);
        const TreeJson tree = TreeJson::parse(text);
        EXPECT_EQ(flat.dump(), tree.dump());
        EXPECT_EQ(flat.dump(2), tree.dump(2));
        EXPECT_EQ(Json::parse(flat.dump()), flat);
        EXPECT_EQ(std::hash<Json>{}(flat), std::hash<TreeJson>{}(tree));
    }
}

TEST(SortedVectorMap, KeysComeOutSortedWhateverOrderTheyWentIn) {
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i) keys.push_back("key" + std::to_string(i * 7919 % 1000));
    keys.push_back("");
    keys.push_back("\xc3\xa9");  // a letter above 127 sorts after every ASCII key
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(keys.begin(), keys.end(), random);
        Json flat = Json::object();
        std::map<std::string, int> expected;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            flat[keys[i]] = static_cast<int>(i);
            expected[keys[i]] = static_cast<int>(i);
        }
        ASSERT_EQ(flat.size(), expected.size());
        auto want = expected.begin();
        for (auto it = flat.begin(); it != flat.end(); ++it, ++want) {
            EXPECT_EQ(it.key(), want->first);
            EXPECT_EQ(it.value().get<int>(), want->second);
        }
        for (const auto& [k, v] : expected) EXPECT_EQ(flat.at(k).get<int>(), v) << k;
    }
}

TEST(SortedVectorMap, EditingKeepsTheOrderAndTheValues) {
    Json flat = Json::parse(R"({"d": 4, "b": 2, "f": 6})");
    TreeJson tree = TreeJson::parse(R"({"d": 4, "b": 2, "f": 6})");
    auto both = [&](auto&& edit) {
        edit(flat);
        edit(tree);
        ASSERT_EQ(flat.dump(), tree.dump());
    };
    both([](auto& j) { j["a"] = 1; });
    both([](auto& j) { j["e"] = {{"y", 1}, {"x", 2}}; });
    both([](auto& j) { j.erase("d"); });
    both([](auto& j) { j.erase(j.find("a")); });
    both([](auto& j) { j.emplace("b", 99); });  // a key already there keeps its value
    both([](auto& j) { j.update({{"c", 3}, {"f", 60}}); });
    both([](auto& j) { j.erase("missing"); });
    both([](auto& j) { j.merge_patch({{"e", {{"x", nullptr}}}, {"g", true}}); });
    EXPECT_EQ(flat.count("b"), 1u);
    EXPECT_TRUE(flat.contains("g"));
    EXPECT_FALSE(flat.contains("d"));
    EXPECT_THROW((void)flat.at("d"), Json::out_of_range);
    const auto copied = flat.get<std::map<std::string, Json>>();
    EXPECT_EQ(Json(copied), flat);
}

}  // namespace
