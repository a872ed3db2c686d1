// Reading a scene file into its document: a key given twice keeps its first value and is reported at the
// repetition, in small and large objects alike, and a value after the repetition lands where it belongs.
#include "scene_test_types.h"

#include "platform/scene/scene_document.h"

#include <gtest/gtest.h>

#include <string>

using namespace mg;

namespace {

// An object of `keys` entries "k0".."k<keys-1>" whose "k1" is given a second time last, with a list as its value.
std::string objectWithRepeat(int keys) {
    std::string text = "{\"scene\": \"Level\", \"big\": {";
    for (int i = 0; i < keys; ++i) text += (i ? ", " : "") + std::string("\"k") + std::to_string(i) + "\": " + std::to_string(i);
    return text + ",\n \"k1\": [1, {\"deep\": 2}], \"after\": true}, \"last\": 7}";
}

TEST(SceneDocument, ARepeatedKeyKeepsItsFirstValueInSmallAndLargeObjects) {
    for (const int keys : {2, 31, 32, 33, 200}) {
        SCOPED_TRACE(keys);
        const std::string text = objectWithRepeat(keys);
        const auto doc = SceneDocument::parse("scenes/Level.json", "Level", text);
        ASSERT_NE(doc->json(), nullptr);
        const Json& big = doc->json()->at("big");
        EXPECT_EQ(big.size(), static_cast<std::size_t>(keys) + 1);
        EXPECT_EQ(big.at("k1"), 1);
        EXPECT_EQ(big.at("after"), true);
        EXPECT_EQ(big.at("k" + std::to_string(keys - 1)), keys - 1);
        EXPECT_EQ(doc->json()->at("last"), 7);
        ASSERT_EQ(doc->problems().size(), 1u);
        const SceneProblem& p = doc->problems()[0];
        EXPECT_EQ(p.path, "big.k1");
        EXPECT_EQ(std::make_pair(p.line, p.column), placeOf(text, "\"k1\"", 1));
        EXPECT_NE(p.message.find("key given twice in one object; the first one counts"), std::string::npos) << p.text();
    }
}

TEST(SceneDocument, KeysComeOutInOrderAndListsKeepTheirs) {
    const auto doc = SceneDocument::parse("scenes/Level.json", "Level",
                                          R"({"scene": "Level", "objects": [{"name": "B", "tag": "t", "id": "b"},
                                              {"name": "A", "children": [{"name": "C"}, {"name": "D"}]}]})");
    ASSERT_NE(doc->json(), nullptr);
    EXPECT_TRUE(doc->problems().empty());
    EXPECT_EQ(doc->json()->dump(),
              R"({"objects":[{"id":"b","name":"B","tag":"t"},{"children":[{"name":"C"},{"name":"D"}],"name":"A"}],"scene":"Level"})");
    EXPECT_EQ(doc->objectCount(), 4u);
}

TEST(SceneDocument, AnErrorDeepInsideNamesTheValuesOpenThere) {
    const std::string text = "{\"scene\": \"Level\", \"objects\": [{\"name\": \"A\"},\n"
                             " {\"name\": \"B\", \"children\": [{\"name\": \"C\"}, {\"name\": \"D\", \"position\": [1, 2, x]}]}]}";
    const auto doc = SceneDocument::parse("scenes/Level.json", "Level", text);
    EXPECT_EQ(doc->json(), nullptr);
    ASSERT_EQ(doc->problems().size(), 1u);
    const SceneProblem& p = doc->problems()[0];
    EXPECT_EQ(p.path, "objects[1].children[1].position");
    EXPECT_EQ(std::make_pair(p.line, p.column), placeOf(text, "x]"));
}

}  // namespace
