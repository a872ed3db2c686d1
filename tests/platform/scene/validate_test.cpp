// The validate command: every problem of every scene file at once, exit status 1 when there is any; and the
// game's own content folder passes.
#include "scene_test_types.h"

#include "platform/scene/validate.h"
#include "tests/support/scratch_content.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace mg;
using namespace mg::scene_test;

namespace {

// A content folder of the scenes one run validates.
class ScenesFolder : public test_support::ScratchContent {
public:
    ScenesFolder() : ScratchContent("validate-test") {}
};

struct ValidateRun {
    int status;
    std::string output;
};

// Runs the command inside the test process. Callers pass only the options and paths; the program
// name is put in front here, since argument parsing expects it at index 0.
ValidateRun validate(std::vector<std::string> args) {
    args.insert(args.begin(), "mg-validate");
    // The pointers lead into the strings of args, so args must not change or go away until
    // runValidate returns. No null pointer closes the array, so only the count marks its end.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream out;
    bool registered = false;
    const int status = runValidate(static_cast<int>(argv.size()), argv.data(),
                                   [&] {
                                       registerSceneTestTypes();
                                       registered = true;
                                   },
                                   out);
    // A run that fails may stop before it registers anything, as with a bad option, so the hook is
    // demanded only when the status is 0.
    EXPECT_TRUE(registered || status != 0) << "the registration hook runs before checking";
    return {status, out.str()};
}

// Counts newline characters, so a last line without one would not be counted.
int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST(Validate, ReportsEveryProblemOfEveryFileAndFails) {
    ScenesFolder folder;
    folder.write("Good", R"({"scene": "Good", "objects": [{"name": "A", "components": [{"type": "Mover"}]}]})");
    const auto first = folder.write("Menu", "{\"scene\": \"Menu\",\n \"objects\": [{\"name\": \"A\", \"colour\": 1},\n"
                                            "  {\"name\": \"B\", \"components\": [{\"type\": \"Mover\", \"fields\": {\"speed\": \"x\"}}]}]}");
    // Text that is not even JSON counts as one problem and must not hide those of the other files.
    const auto second = folder.write("Level", "{\"scene\": \"Level\",\n \"objects\": [}");
    const ValidateRun run = validate({"--content", folder.root().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(first.string() + ":2:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("objects[0].colour"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(first.string() + ":3:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("objects[1].components[0].fields.speed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(second.string() + ":2:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("3 scenes checked, 3 problems"), std::string::npos) << run.output;
    // Three problem lines and the summary make 4, so each problem takes one line and the good
    // scene prints none.
    EXPECT_EQ(lines(run.output), 4);
}

TEST(Validate, PassesValidScenesGivenAsFilesOrFolders) {
    ScenesFolder folder;
    const auto a = folder.write("A", R"({"scene": "A", "objects": [{"name": "A", "components": [{"type": "Mover"}]}]})");
    folder.write("B", R"({"scene": "B", "objects": [], "templates": [{"name": "T"}]})");
    ValidateRun run = validate({a.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("1 scene checked, 0 problems"), std::string::npos) << run.output;
    // The folder takes in both files, where the run above checked only the one it was given.
    run = validate({folder.scenes().string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("2 scenes checked"), std::string::npos) << run.output;
}

TEST(Validate, TheSceneNameMustMatchTheFileName) {
    ScenesFolder folder;
    // The names differ only in case, so the comparison has to be case-sensitive.
    const auto file = folder.write("Menu", R"({"scene": "menu", "objects": []})");
    const ValidateRun run = validate({file.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("the file names the scene \"menu\" but it is loaded as \"Menu\""), std::string::npos)
        << run.output;
}

TEST(Validate, AMissingPathAnEmptyContentFolderAndAMissingOneFailAsNothingToCheck) {
    ScenesFolder folder;
    ValidateRun run = validate({(folder.root() / "nope.json").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("no such file or folder"), std::string::npos);
    // No scene was written here. Zero problems in zero scenes must still fail, or a wrong path
    // would look like a pass.
    run = validate({"--content", folder.root().string()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("0 scenes checked"), std::string::npos);
    EXPECT_NE(run.output.find("nothing to check: no scene file found"), std::string::npos) << run.output;
    // This folder was never created, and its message differs from the one for a folder without
    // scenes.
    run = validate({"--content", (folder.root() / "elsewhere").string()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("nothing to check: the scenes folder"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("does not exist"), std::string::npos) << run.output;
}

TEST(Validate, UnknownClassesCanBeLeftOutOnRequest) {
    ScenesFolder folder;
    const auto file = folder.write("A", R"({"scene": "A", "objects": [{"name": "A", "components": [{"type": "GameOnly"}]}]})");
    EXPECT_EQ(validate({file.string()}).status, 1);
    // The same file as above, so only the option can account for the different status.
    EXPECT_EQ(validate({file.string(), "--allow-unknown-classes"}).status, 0);
}

TEST(Validate, ChecksThePresetsAScenesComponentsUseFromTheContentFolder) {
    ScenesFolder folder;
    std::filesystem::create_directories(folder.root() / "presets");
    const auto preset = folder.root() / "presets" / "fast.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // run. On its second line, two spaces, "fields", the colon, a space, the brace and another
    // space fill columns 1 to 14, which puts "sped" at column 15, the 2:15 expected below.
    std::ofstream(preset) << "{ \"component\": { \"type\": \"Mover\",\n  \"fields\": { \"sped\": 3 } } }";
    folder.write("Good", R"({"scene": "Good", "objects": [{"name": "A", "components": [{"preset": "presets/fast", "fields": {"laps": 1}}]}]})");
    ValidateRun run = validate({"--content", folder.root().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(preset.string() + ":2:15: component.fields.sped: Mover has no field \"sped\""), std::string::npos)
        << run.output;
    // The fault lies in the preset, yet the message also names the scene that uses it; that scene
    // is a single line of text, hence ":1".
    EXPECT_NE(run.output.find("(in the use of preset \"presets/fast\" at " + (folder.scenes() / "Good.json").string() + ":1)"),
              std::string::npos)
        << run.output;

    // Opening the file again empties it first, so only the corrected preset is left. The scene
    // stays as it was, which shows that the preset alone caused the failure.
    std::ofstream(preset) << R"({ "component": { "type": "Mover", "fields": { "speed": 3 } } })";
    run = validate({"--content", folder.root().string()});
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(Validate, ABadOptionIsAUsageError) {
    const ValidateRun run = validate({"--frobnicate"});
    EXPECT_NE(run.status, 0);
    // Status 1 stands for problems found or nothing to check, so a script can tell a mistyped
    // option from a bad scene.
    EXPECT_NE(run.status, 1) << "not confused with problems found";
}

// This program links the engine's classes only; the game's own classes are checked by the game's programs, so
// here they are left out while everything else (JSON, keys, ids, references between known classes) is checked.
TEST(Validate, TheContentScenesPass) {
    // This is the real content folder and not a scratch one, so the result changes with the files
    // in it.
    const std::filesystem::path content = ContentSceneProvider::defaultContentDirectory();
    const ValidateRun run = validate({"--content", content.string(), "--allow-unknown-classes"});
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
