// mg-validate refuses a scene whose button names an operation that does not exist, or whose message goes to an
// object nothing on which receives it, and says where: the file, line and column. Run on copies of bundled
// scenes with one value changed.
#include "tests/support/scratch_directory.h"
#include "tests/support/text_place.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the built mg-validate program on scenes in a scratch folder and checks its exit status and
// the place and wording of what it prints. A failing case reads a bundled scene, replaces one
// piece of text, writes the result into the copy made by contentCopy and passes that scenes folder
// to validate. The expected line and column are worked out from the same altered text, so they
// follow the scene when it is edited elsewhere. Files are read and written in binary, which keeps
// offsets in the string equal to those in the file.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ValidateRun {
    // Stays at -1 unless the program exited by itself, and so matches neither the 0 nor the 1 the
    // tests expect.
    int status = -1;
    std::string output;
};

ValidateRun validate(const std::filesystem::path& scenes, const std::filesystem::path& out) {
    // The error stream is redirected after the output, so both end in the same file. The other way
    // round, errors would go to wherever the output went before.
    const std::string cmd = std::string(MG_BINARY_DIR) + "/app/validate/mg-validate " + scenes.string() + " >" +
                            out.string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, and WEXITSTATUS has a meaning only
    // when WIFEXITED holds. The command has finished by now, so the output file is complete.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readText(out)};
}

// A content folder of its own: the scenes folder, and the bundled prefabs its scenes instance.
std::filesystem::path contentCopy(const mg::test_support::ScratchDirectory& dir) {
    const std::filesystem::path scenes = dir.path() / "scenes";
    std::filesystem::create_directories(scenes);
    // Without the recursive option only the files directly in prefabs would be copied, not its
    // subfolders.
    std::filesystem::copy(std::filesystem::path(MG_SOURCE_DIR) / "content" / "prefabs", dir.path() / "prefabs",
                          std::filesystem::copy_options::recursive);
    return scenes;
}

TEST(MgValidate, AButtonNamingAMissingOperationFailsWithItsFileLineAndColumn) {
    const std::filesystem::path original = std::filesystem::path(MG_SOURCE_DIR) / "content" / "scenes" / "levelselecion.json";
    std::string text = readText(original);
    const std::string authored = "\"operation\": \"setLevel\"";
    const std::size_t at = text.find(authored);
    // If the scene no longer holds this text, the test stops here instead of validating a scene it
    // did not change.
    ASSERT_NE(at, std::string::npos) << "the level select's buttons call setLevel";
    // Only the first button is changed. The replacement starts at the offset found, so everything
    // before it, and with it the expected line and column, stays the same.
    text.replace(at, authored.size(), "\"operation\": \"setLevle\"");

    mg::test_support::ScratchDirectory dir("validate");
    const std::filesystem::path scenes = contentCopy(dir);
    // The temporary stream closes at the end of the statement, so the program finds the whole
    // file.
    std::ofstream(scenes / "levelselecion.json", std::ios::binary) << text;

    const ValidateRun run = validate(scenes, dir.path() / "out.txt");
    EXPECT_EQ(run.status, 1) << run.output;
    // The offset is that of the quote opening the operation key, so the error is expected at the
    // key and not at the misspelt value.
    const auto [line, column] = mg::test_support::lineAndColumnAt(text, at);
    const std::string place = "levelselecion.json:" + std::to_string(line) + ":" + std::to_string(column);
    EXPECT_NE(run.output.find(place), std::string::npos) << "expected " << place << " in:\n" << run.output;
    EXPECT_NE(run.output.find("no operation \"setLevle\" on a levelmanager"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("did you mean \"setLevel\""), std::string::npos) << run.output;
}

TEST(MgValidate, AMessageSentToAnObjectThatDoesNotReceiveItFailsAtTheFieldThatNamesTheObject) {
    const std::filesystem::path original = std::filesystem::path(MG_SOURCE_DIR) / "content" / "scenes" / "episode_science.json";
    std::string text = readText(original);
    // The search spans a line break and the exact indentation after it, so it depends on how the
    // scene file is laid out.
    const std::string authored = "\"ControllerObject\": {\n             \"ref\": \"ep.label\"";
    const std::size_t at = text.find(authored);
    ASSERT_NE(at, std::string::npos) << "the science episode's slots tell its label controller";
    text.replace(at, authored.size(), "\"ControllerObject\": {\n             \"ref\": \"ep.ref.Stem\"");

    mg::test_support::ScratchDirectory dir("validate");
    const std::filesystem::path scenes = contentCopy(dir);
    std::ofstream(scenes / "episode_science.json", std::ios::binary) << text;

    const ValidateRun run = validate(scenes, dir.path() / "out.txt");
    EXPECT_EQ(run.status, 1) << run.output;
    // Here the place is the first brace from the offset on, which opens the value of
    // ControllerObject, and not the key before it as in the operation test.
    const auto [line, column] = mg::test_support::lineAndColumnAt(text, text.find('{', at));
    const std::string place = "episode_science.json:" + std::to_string(line) + ":" + std::to_string(column);
    EXPECT_NE(run.output.find(place), std::string::npos) << "expected " << place << " in:\n" << run.output;
    EXPECT_NE(run.output.find("SlotHandler sends \"Slotted\" to"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("which has no component receiving it"), std::string::npos) << run.output;
}

TEST(MgValidate, TheUnchangedLevelSelectAndScienceEpisodePass) {
    mg::test_support::ScratchDirectory dir("validate");
    const std::filesystem::path scenes = contentCopy(dir);
    // The same folder setup with the scenes left as they are: when this passes, the errors in the
    // other two tests come from their one changed value. Both scenes are checked in a single run.
    for (const char* scene : {"levelselecion.json", "episode_science.json"})
        std::filesystem::copy_file(std::filesystem::path(MG_SOURCE_DIR) / "content" / "scenes" / scene, scenes / scene);
    const ValidateRun run = validate(scenes, dir.path() / "out.txt");
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
