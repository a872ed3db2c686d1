// The checks of the gameplay scene's levels: a copy of the bundled content is broken in one way per case, and
// mg-validate's check of the gameplay scene names the problem at its place in the level's own file.
#include "app/runner/register_game_types.h"
#include "platform/all/platform_types.h"
#include "platform/scene/validate.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace mg;
namespace fs = std::filesystem;

namespace {

// Returns an empty string when the file cannot be opened, which lets an edit name a file that does
// not exist yet.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One change to the copied content. An empty find means that replace becomes the whole file, which
// is also how a case adds a new one. The pointers are only borrowed, so text built at run time has
// to outlive the tests, as the namespace-scope string for level 46 does.
struct Edit {
    const char* file;  // under the content folder
    const char* find;  // the first occurrence is replaced
    const char* replace;
};

struct BrokenLevel {
    const char* name;
    std::vector<Edit> edits;
    const char* where;    // the start of the problem's place
    const char* message;  // a part of the message
};

class LevelContentChecks : public ::testing::TestWithParam<BrokenLevel> {
protected:
    // Each case gets its own copy, so edits touch neither the bundled content nor another case.
    // Only the gameplay scene is copied from the scenes folder, along with the three folders of
    // levels, prefabs and presets.
    void SetUp() override {
        const fs::path content = fs::path(MG_SOURCE_DIR) / "content";
        for (const char* folder : {"levels", "prefabs", "presets"}) fs::copy(content / folder, copy_ / folder, fs::copy_options::recursive);
        fs::create_directories(copy_ / "scenes");
        fs::copy(content / "scenes" / "1.json", copy_ / "scenes" / "1.json");
    }
    // Validates the files as they are on disk at the time of the call, so the same call serves
    // before and after the edits.
    ValidationReport check() { return validateScenes({copy_ / "scenes" / "1.json"}); }
    // Has to stay above copy_, which is initialised from its path.
    test_support::ScratchDirectory scratch_{"level-checks"};
    const fs::path copy_ = scratch_.path();
};

TEST_P(LevelContentChecks, NamesTheProblemInTheLevelsOwnFile) {
    // Without a passing start, a problem found later could have been there before the edit.
    const ValidationReport before = check();
    ASSERT_TRUE(before.ok()) << "the bundled levels pass before they are broken: " << (before.ok() ? "" : before.problems[0].text());
    for (const Edit& e : GetParam().edits) {
        const fs::path file = copy_ / e.file;
        // The file is read again for each edit, so a second edit to the same file builds on the
        // first.
        std::string text = slurp(file);
        if (*e.find) {
            const auto at = text.find(e.find);
            // Stops the case when the content no longer holds the text, instead of going on to
            // validate an unbroken copy.
            ASSERT_NE(at, std::string::npos) << e.file << " has no " << e.find;
            text.replace(at, std::string(e.find).size(), e.replace);
        } else {
            text = e.replace;
        }
        // The temporary stream truncates the file and closes it at the end of this statement, so
        // the text is fully written before the next check reads it.
        std::ofstream(file) << text;
    }
    const ValidationReport report = check();
    std::string all;
    for (const auto& p : report.problems) all += p.text() + "\n";
    // Message and place have to match in the same problem. Further problems are tolerated, since
    // one edit may upset several checks, and all of them are listed if the expected one is
    // missing.
    bool found = false;
    for (const auto& p : report.problems) {
        const std::string text = p.text();
        found = found || (text.find(GetParam().message) != std::string::npos &&
                          text.rfind((copy_ / GetParam().where).string(), 0) == 0);
    }
    EXPECT_TRUE(found) << "expected at " << GetParam().where << ": " << GetParam().message << "\n" << all;
}

// A level file numbered after the campaign's last level.
const std::string kLevelAfterTheLast = R"({ "level": 46, "root": { "id": "level", "name": "Level46", "active": false } })";

// The find texts have to match the content files to the character, line breaks and indentation
// included, and carry enough of their surroundings for the first occurrence to be the intended
// one. Places such as "levels/level_04.json:1218:27:" move when lines are added above them. An
// edit in the scene may be reported in a level's file, as in ReferenceIntoAnotherLevel. The names
// become part of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelContentChecks,
    ::testing::Values(
        BrokenLevel{"RootLeftActive",
                    {{"levels/level_04.json", R"("name": "Level04",
  "active": false)", R"("name": "Level04",
  "active": true)"}},
                    "levels/level_04.json:10:13:",
                    "the level root \"Level04\" is authored active, so it would run inside every other level"},
        BrokenLevel{"RootMissingFromTheList",
                    {{"scenes/1.json", R"(,
       {
        "ref": "L07"
       })", ""}},
                    "levels/level_07.json:3:",
                    "\"Level07\" holds a LevelManager but the level loader's lvls does not list it"},
        BrokenLevel{"LevelFileNotAssembled", {{"levels/level_46.json", "", kLevelAfterTheLast.c_str()}}, "scenes/1.json:",
                    "the level list is out of date with content/levels (levels/level_46 not in it); run scripts/assemble-levels"},
        BrokenLevel{"ReferenceIntoAnotherLevel",
                    {{"scenes/1.json", R"("boyModel": {
     "ref": "boyModel")", R"("boyModel": {
     "ref": "L02.player")"}},
                    "levels/level_01.json:",
                    "refers to \"Level02/Player\" inside the level root \"Level02\"; a level reaches only its own objects"},
        BrokenLevel{"CheckpointObjectiveMisspelt",
                    {{"levels/level_04.json", R"("ObjectiveName": "ReachFlagpole",
         "PostionToCheckpoint")", R"("ObjectiveName": "ReachFlagpol",
         "PostionToCheckpoint")"}},
                    "levels/level_04.json:1218:27:",
                    "CheckPointSystem.ObjectiveName: \"ReachFlagpol\" is no objective of \"Level04\" (its objectives: "
                    "ReachFlagpole, RaiseFlag) (did you mean \"ReachFlagpole\"?)"},
        BrokenLevel{"ButtonReportsAnObjectiveTheLevelHasNot",
                    {{"levels/level_01.json", R"("ref": "dressing"
               },
               "component": "charctext",
               "operation": "btnexit")", R"("ref": "managers"
               },
               "component": "LevelManager",
               "operation": "TaskCompleted",
               "argument": "String",
               "stringValue": "GetDresed")"}},
                    "levels/level_01.json:2670:",
                    "TaskCompleted: \"GetDresed\" is no objective of \"Level01\" (its objectives: GoToBathroom, TakeBath, "
                    "GetDressed) (did you mean \"GetDressed\"?)"},
        BrokenLevel{"ButtonOperationMisspelt",
                    {{"levels/level_02.json", R"("operation": "yesbtn")", R"("operation": "yesbtm")"}},
                    "levels/level_02.json:1121:104:",
                    "no operation \"yesbtm\" on a shopping of Level02/ShopCounter (did you mean \"yesbtn\"?)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
