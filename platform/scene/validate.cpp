/*
 * Checks scene files by building each into a throwaway world and collecting the problems in one
 * shared ValidationReport. runValidate parses the command line, registers classes, chooses targets
 * and prefab source, then hands everything to validateScenes, which expands folders through
 * sceneFilesIn and passes single files to validateFile. There the problems found by the build come
 * first, followed by those of the optional document check, which get their line and column from
 * the document text. The exit status rests on the report: an empty problem list passes only if at
 * least one scene was checked.
 */
#include "platform/scene/validate.h"

#include "platform/scene/json_position_index.h"
#include "platform/scene/scene_providers.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <iostream>

namespace mg {

std::vector<std::filesystem::path> sceneFilesIn(const std::filesystem::path& scenesDirectory) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing: the constructor
    // sets `ec`, the loop never starts and the list stays empty. Only direct entries are visited,
    // so scenes in subfolders are not found.
    for (auto it = std::filesystem::directory_iterator(scenesDirectory, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no defined order; sorting makes the report list files in the same
    // order on every run.
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

// A scene under <content>/scenes instances prefabs of that content folder.
std::filesystem::path contentFolderOf(const std::filesystem::path& sceneFile) {
    // Goes two levels up: content/scenes/a.json gives content.
    return sceneFile.parent_path().parent_path();
}

// Appends to `report` and never resets it, so one report can gather many files. The scene is
// counted before it is read, so a file that fails to parse still counts as checked.
void validateFile(const std::filesystem::path& file, const SceneBuildOptions& given, const DocumentCheck& check,
                  ValidationReport& report) {
    ++report.scenesChecked;
    const auto doc = readSceneFile(file);
    World scratch;
    // A copy, because the prefab source may be filled in per file and must not carry over to the
    // next one.
    SceneBuildOptions options = given;
    const ContentSceneProvider library(contentFolderOf(file));
    // `options` only points at `library`, so the provider has to stay in scope until buildScene
    // has returned. A provider given by the caller wins.
    if (!options.prefabs) options.prefabs = &library;
    SceneBuild build = buildScene(scratch, *doc, options);
    for (auto& p : build.problems) report.problems.push_back(std::move(p));
    // Without parsed JSON the further check has nothing to look at; the problems from the build
    // are already in the report.
    if (!check || !doc->json()) return;
    std::vector<SceneProblem> more = check(*doc->json(), file.string());
    if (more.empty()) return;
    // Built only once the check has found something, so files without such findings skip the
    // indexing.
    const JsonPositionIndex positions(doc->text());
    for (SceneProblem& p : more) {
        if (p.line == 0) {
            const TextPosition at = textPosition(doc->text(), positions.nearestValueOffset(p.path));
            p.line = at.line;
            p.column = at.column;
        }
        report.problems.push_back(std::move(p));
    }
}

}  // namespace

ValidationReport validateScenes(const std::vector<std::filesystem::path>& paths, const SceneBuildOptions& options,
                                const DocumentCheck& check) {
    ValidationReport report;
    for (const auto& path : paths) {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            for (const auto& file : sceneFilesIn(path)) validateFile(file, options, check, report);
        } else if (std::filesystem::is_regular_file(path, ec)) {
            validateFile(path, options, check, report);
        } else {
            // A bad path becomes a problem instead of ending the run, and the remaining paths are
            // still checked. It does not raise scenesChecked.
            report.problems.push_back(SceneProblem{path.string(), 0, 0, "", "no such file or folder"});
        }
    }
    return report;
}

int runValidate(int argc, char** argv, std::function<void()> registerTypes, std::ostream& out, const DocumentCheckMaker& makeCheck) {
    CLI::App app{"Checks scene files: JSON, keys, component classes, field values and references."};
    std::vector<std::string> paths;
    std::string content;
    bool allowUnknownClasses = false;
    app.add_option("paths", paths, "scene files or folders (default: <content>/scenes)");
    app.add_option("--content", content, "content folder (default: $MG_CONTENT_DIR or the source tree's content)");
    app.add_flag("--allow-unknown-classes", allowUnknownClasses,
                 "leave out components of classes this program does not know");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help; exit() prints the help or the error and returns the
        // matching status, zero for help. Both streams are `out`, so a caller can capture
        // everything.
        return app.exit(e, out, out);
    }
    // Registration has to come before the freeze, and both before any scene is built.
    if (registerTypes) registerTypes();
    Registry::global().freeze();

    std::vector<std::filesystem::path> targets(paths.begin(), paths.end());
    const std::filesystem::path contentDir =
        content.empty() ? ContentSceneProvider::defaultContentDirectory() : std::filesystem::path(content);
    if (targets.empty()) {
        const std::filesystem::path dir = contentDir / "scenes";
        targets.push_back(dir);
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            out << "nothing to check: the scenes folder " << dir.string() << " does not exist\n";
            return 1;
        }
    }
    SceneBuildOptions options;
    options.allowUnknownClasses = allowUnknownClasses;
    // Prefabs come from --content when it is given, else from the content folder of each scene file.
    std::optional<ContentSceneProvider> library;
    // `options.prefabs` points into `library`, which is therefore declared at function level to
    // outlive validateScenes.
    if (!content.empty()) {
        library.emplace(content);
        options.prefabs = &*library;
    }
    std::vector<SceneProblem> setup;
    // An empty DocumentCheck tests as false, which makes validateFile stop after the build.
    const DocumentCheck check = makeCheck ? makeCheck(contentDir, setup) : DocumentCheck{};
    ValidationReport report = validateScenes(targets, options, check);
    // Problems from making the check go first and count like the others, so they alone make the
    // exit status 1.
    report.problems.insert(report.problems.begin(), setup.begin(), setup.end());
    for (const auto& p : report.problems) out << p.text() << '\n';
    out << report.scenesChecked << (report.scenesChecked == 1 ? " scene" : " scenes") << " checked, "
        << report.problems.size() << (report.problems.size() == 1 ? " problem" : " problems") << '\n';
    if (report.scenesChecked == 0) {
        // A check of nothing would pass whatever the content is: a wrong path must not look like clean content.
        out << "nothing to check: no scene file found\n";
        return 1;
    }
    return report.ok() ? 0 : 1;
}

int runValidate(int argc, char** argv, std::function<void()> registerTypes, const DocumentCheckMaker& makeCheck) {
    return runValidate(argc, argv, std::move(registerTypes), std::cout, makeCheck);
}

}  // namespace mg
