// The examples of the documentation work as written: the scene format's example builds, and the minimal level of
// writing-a-level.md, added to a copy of the bundled content as its author would add it, validates and is won
// and lost by its two scripts.
#include "app/runner/game_session.h"
#include "platform/scene/validate.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace mg;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error; the tests notice it through
// their checks for an empty example or a missing file entry.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path docs() { return fs::path(MG_SOURCE_DIR) / "docs"; }

// The text of the code block that follows `from` in `text`.
std::string codeBlockAfter(const std::string& text, std::size_t from) {
    // Skips the rest of the opening fence's line, so a language tag there is not part of the
    // result. For "```json\n{}\n```" open is 0, start is 7 and close is 11, and the three
    // characters from 8 on, "{}\n", are returned.
    const std::size_t open = text.find("```", from);
    if (open == std::string::npos) return {};
    const std::size_t start = text.find('\n', open);
    // If no newline was found, start is npos and this search gives npos as well, so one check
    // below covers both. A `from` of npos, as from a heading that was not found, ends in an empty
    // string the same way.
    const std::size_t close = text.find("```", start);
    if (start == std::string::npos || close == std::string::npos) return {};
    return text.substr(start + 1, close - start - 1);
}

// The files a document gives as examples: a comment "<!-- example: PATH -->" before each code block.
std::map<std::string, std::string> exampleFiles(const std::string& text) {
    // Maps each path to its code block. If a document names the same path twice, the later block
    // replaces the earlier one.
    std::map<std::string, std::string> files;
    const std::string marker = "<!-- example: ";
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        const std::size_t end = text.find(" -->", at);
        // The key is the text between the marker and " -->": "<!-- example: levels/level_08.json
        // -->" gives "levels/level_08.json". The block is searched from the end of that comment,
        // so it is the next one in the document.
        files[text.substr(at + marker.size(), end - at - marker.size())] = codeBlockAfter(text, end);
    }
    return files;
}

// A scratch directory that the tests fill and use as the game's content folder.
class TempContent : public test_support::ScratchDirectory {
public:
    TempContent() : ScratchDirectory("docs") {}
};

// Both streams go into one file, which each call overwrites, and `output` is replaced with its
// text. The result is the exit code, or -1 if the command did not exit normally.
int run(const std::string& command, std::string& output, const fs::path& dir) {
    const fs::path out = dir / "command-output.txt";
    const int raw = std::system((command + " >" + out.string() + " 2>&1").c_str());
    output = slurp(out);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string problems(const ValidationReport& report) {
    std::string all;
    for (const auto& p : report.problems) all += p.text() + "\n";
    return all;
}

TEST(DocumentedExamples, TheSceneFormatsExampleBuilds) {
    const std::string text = slurp(docs() / "scene-format.md");
    const std::string example = codeBlockAfter(text, text.find("## Example"));
    ASSERT_FALSE(example.empty());
    TempContent content;
    fs::create_directories(content.path() / "scenes");
    // The temporary stream is destroyed at the end of this statement, which closes the file and
    // puts the whole text on disk before the validator reads it.
    std::ofstream(content.path() / "scenes" / "Menu.json") << example;
    const ValidationReport report = validateScenes({content.path() / "scenes" / "Menu.json"});
    EXPECT_TRUE(report.ok()) << problems(report);
}

TEST(DocumentedExamples, TheMinimalLevelValidatesAndItsScriptsWinAndLoseIt) {
    const auto files = exampleFiles(slurp(docs() / "writing-a-level.md"));
    // The document has to use exactly these paths. Checking them first gives a clear failure
    // instead of a run with a missing script.
    ASSERT_EQ(files.count("levels/level_08.json"), 1u);
    ASSERT_EQ(files.count("playthroughs/level_08_win.play"), 1u);
    ASSERT_EQ(files.count("playthroughs/level_08_lose.play"), 1u);

    // The bundled content, and the new level's three files, as its author adds them.
    TempContent content;
    const fs::path bundled = fs::path(MG_SOURCE_DIR) / "content";
    // Working on a copy keeps level 8 out of the source tree. The playthroughs are not copied, so
    // their folder is made below: an ofstream creates a file but not the folder it goes in.
    for (const char* folder : {"levels", "prefabs", "presets", "scenes"})
        fs::copy(bundled / folder, content.path() / folder, fs::copy_options::recursive);
    fs::create_directories(content.path() / "playthroughs");
    for (const auto& [file, text] : files) std::ofstream(content.path() / file) << text;

    std::string output;
    // Must come after the example files are written and before the scenes are validated and
    // played; a failure stops the test here with the script's own output.
    ASSERT_EQ(run(std::string(MG_SOURCE_DIR) + "/scripts/assemble-levels --content " + content.path().string(), output,
                  content.path()),
              0)
        << output;
    const ValidationReport report = validateScenes({content.path() / "scenes"});
    ASSERT_TRUE(report.ok()) << problems(report);

    for (const char* outcome : {"win", "lose"}) {
        // A data folder for each outcome, so that what the win saves does not carry over into the
        // losing run.
        const fs::path data = content.path() / (std::string("data-") + outcome);
        fs::create_directories(data);
        const std::string command = std::string(MG_BINARY_DIR) + "/app/mission-game/mission-game --headless --content-dir " +
                                    content.path().string() + " --data-dir " + data.string() + " --script " +
                                    (content.path() / "playthroughs" / (std::string("level_08_") + outcome + ".play")).string();
        EXPECT_EQ(run(command, output, content.path()), 0) << outcome << ":\n" << output;
        // The exit code is not enough on its own: the output must also name the popup,
        // LevelUpPopup for the win and LevelFailPopup for the loss. One side of the comparison is
        // a std::string so that the text is compared, not two pointers.
        EXPECT_NE(output.find(std::string("shown Level08/PopCanvas/") + (outcome == std::string("win") ? "LevelUpPopup" : "LevelFailPopup")),
                  std::string::npos)
            << output;
    }

    // The same file gives the level its button on the level select: labelled 8, choosing level 8.
    const fs::path select = content.path() / "playthroughs" / "choose_level_08.play";
    // The data folder below is new and holds no progress from the winning run, so the script sets
    // openlevel itself before it starts the scene.
    std::ofstream(select) << "set setting openlevel 8\n"
                             "start scene levelselecion\n"
                             "until active LevelCanvas/LevelButtons/Level8 5s\n"
                             "expect text LevelCanvas/LevelButtons/Level8/Label \"8\"\n"
                             "press LevelCanvas/LevelButtons/Level8\n"
                             "until scene characterselection 5s\n"
                             "until setting key 8 5s\n";
    const fs::path data = content.path() / "data-select";
    fs::create_directories(data);
    EXPECT_EQ(run(std::string(MG_BINARY_DIR) + "/app/mission-game/mission-game --headless --content-dir " +
                      content.path().string() + " --data-dir " + data.string() + " --script " + select.string(),
                  output, content.path()),
              0)
        << output;
}

}  // namespace
