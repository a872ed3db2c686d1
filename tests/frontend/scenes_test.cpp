// The front end's scene files: each one builds against every registered class, and the screens agree with the
// gameplay scene they lead to.
#include "front_end_fixture.h"

#include "platform/scene/validate.h"

#include <fstream>

namespace mg::frontend_test {
namespace {

// Checks the scene files as data. One test hands this list to the validator; the other two take
// the lvls list of the shared object in scene 1 as their reference, comparing its length with the
// level select's buttons and checking the active flag of the roots it names.
const char* const kFrontEndScenes[] = {"Splash",  "Menu",           "levelselecion", "characterselection",
                                       "Loading", "SchoolSceneMenu", "select_map",    "1"};

TEST(FrontEndScenes, EveryFileBuildsWithoutProblems) {
    std::vector<std::filesystem::path> files;
    for (const char* scene : kFrontEndScenes) files.push_back(contentDir() / "scenes" / (std::string(scene) + ".json"));
    const ValidationReport report = validateScenes(files);
    // An empty problem list means something only when the validator counted as many scenes as it
    // was given.
    EXPECT_EQ(report.scenesChecked, files.size());
    for (const SceneProblem& p : report.problems) ADD_FAILURE() << p.text();
}

// Gives 0 when the shared object has no lvl component, so the button test also expects more than
// 0: otherwise no roots and no buttons would pass as equal.
std::size_t levelRootCount() {
    Json gameplay = readSceneJson("1");
    for (Json& c : findById(gameplay["objects"], "shared")->at("components"))
        if (c["type"] == "lvl") return c["fields"]["lvls"].size();
    return 0;
}

TEST(FrontEndScenes, TheLevelSelectHasOneButtonPerLevelRoot) {
    Json select = readSceneJson("levelselecion");
    const Json* buttons = findById(select["objects"], "levelButtons");
    ASSERT_NE(buttons, nullptr);
    EXPECT_GT(levelRootCount(), 0u);
    EXPECT_EQ(buttons->at("children").size(), levelRootCount());
}

TEST(FrontEndScenes, EveryLevelRootIsAuthoredInactive) {
    Json gameplay = readSceneJson("1");
    for (Json& c : findById(gameplay["objects"], "shared")->at("components")) {
        if (c["type"] != "lvl") continue;
        for (const Json& ref : c["fields"]["lvls"]) {
            const Json* root = findById(gameplay["objects"], ref["ref"].get<std::string>());
            ASSERT_NE(root, nullptr) << ref.dump();
            // A level is an instance of its level file: the file's root says whether it is active.
            Json level;
            if (root->contains("prefab")) {
                std::ifstream in(std::string(MG_SOURCE_DIR) + "/content/" + root->at("prefab").get<std::string>() + ".json");
                level = Json::parse(in)["root"];
                // A flag on the instance overrides the one in the level file.
                if (root->contains("active")) level["active"] = root->at("active");
                root = &level;
            }
            // A missing flag counts as active, so a root that leaves it out fails here.
            EXPECT_EQ(root->value("active", true), false) << ref.dump();
        }
    }
}

}  // namespace
}  // namespace mg::frontend_test
