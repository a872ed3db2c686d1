#pragma once
// Checking scene files without running them: each file is parsed and built into a scratch world exactly as a
// load would build it (no hook runs), and every problem of every file is reported.
#include "platform/scene/scene_builder.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <vector>

namespace mg {

struct ValidationReport {
    std::size_t scenesChecked = 0;
    std::vector<SceneProblem> problems;
    bool ok() const { return problems.empty(); }
};

// The .json files directly under `scenesDirectory`, sorted; none when the folder does not exist.
std::vector<std::filesystem::path> sceneFilesIn(const std::filesystem::path& scenesDirectory);

// A further check of each scene document (the game's asset names, say): problems found in `document`, their
// `path` set; the line and column are filled in from it.
using DocumentCheck = std::function<std::vector<SceneProblem>(const Json& document, const std::string& file)>;
// Made once per run for the content folder; may report problems of its own (an unreadable catalogue).
using DocumentCheckMaker = std::function<DocumentCheck(const std::filesystem::path& contentDirectory, std::vector<SceneProblem>& problems)>;

// Checks each path: a .json file, or a folder whose .json files are checked.
ValidationReport validateScenes(const std::vector<std::filesystem::path>& paths, const SceneBuildOptions& options = {},
                                const DocumentCheck& check = {});

// The `validate` command:  mg-validate [files or folders...] [--content DIR] [--allow-unknown-classes]
// Without paths it checks <content>/scenes. `registerTypes` registers the classes scenes may use (the game
// passes its full registration). Problems go to `out` one per line; exit status 1 when there is any.
int runValidate(int argc, char** argv, std::function<void()> registerTypes, std::ostream& out, const DocumentCheckMaker& makeCheck = {});
int runValidate(int argc, char** argv, std::function<void()> registerTypes, const DocumentCheckMaker& makeCheck = {});

}  // namespace mg
