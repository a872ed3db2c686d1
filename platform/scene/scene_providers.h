#pragma once
// Scene providers that build scenes from JSON documents (format: docs/scene-format.md).
//   ContentSceneProvider: content/scenes/<Name>.json under a content directory.
//   InMemorySceneProvider: texts given in code (tests, tools).
// Parsed documents are cached, so loading a scene again (a level restarted) only builds.
#include "platform/core/world.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_document.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

// Scenes and the prefabs they instance: a prefab is named by its path under the content folder without ".json".
class JsonSceneProvider : public SceneProvider, public PrefabLibrary {
public:
    // Builds the scene's staged roots; on problems nothing is kept and the problems come back one per line.
    std::string build(World& world, std::string_view name) override;
    std::size_t objectCountHint(std::string_view name) const override;

    // The scene's document (cached), or null when there is no such scene.
    virtual std::shared_ptr<const SceneDocument> document(std::string_view name) const = 0;

    // The build options; without a prefab library of their own, prefabs come from this provider.
    void setBuildOptions(const SceneBuildOptions& options) { options_ = options; }
    const SceneBuildOptions& buildOptions() const { return options_; }

private:
    SceneBuildOptions options_;
};

class InMemorySceneProvider : public JsonSceneProvider {
public:
    // Adds or replaces the scene `name`; `file` names it in messages (default "<name>.json").
    void add(std::string name, std::string jsonText, std::string file = {});
    bool exists(std::string_view name) const override;
    std::shared_ptr<const SceneDocument> document(std::string_view name) const override;
    // Adds or replaces the prefab `name` ("prefabs/hud"); `file` names it in messages (default "<name>.json").
    void addPrefab(std::string name, std::string jsonText, std::string file = {});
    std::shared_ptr<const SceneDocument> prefab(std::string_view name) const override;
    std::vector<std::string> prefabNames() const override;

private:
    std::map<std::string, std::shared_ptr<const SceneDocument>, std::less<>> scenes_;
    std::map<std::string, std::shared_ptr<const SceneDocument>, std::less<>> prefabs_;
};

class ContentSceneProvider : public JsonSceneProvider {
public:
    explicit ContentSceneProvider(std::filesystem::path contentDirectory = defaultContentDirectory());

    // $MG_CONTENT_DIR when set, else the content folder of the source tree this engine was built from, else
    // "content" in the working directory.
    static std::filesystem::path defaultContentDirectory();

    const std::filesystem::path& contentDirectory() const { return contentDirectory_; }
    std::filesystem::path scenesDirectory() const { return contentDirectory_ / "scenes"; }
    // content/scenes/<name>.json; empty for a name that cannot be a scene file ("", "..", "a/b").
    std::filesystem::path sceneFile(std::string_view name) const;
    std::vector<std::string> sceneNames() const;  // sorted

    bool exists(std::string_view name) const override;
    // Read and parsed once, and again only when the file's size or modification time changes.
    std::shared_ptr<const SceneDocument> document(std::string_view name) const override;
    // <content>/<name>.json, cached the same way; names are relative paths of plain segments (no "..").
    std::shared_ptr<const SceneDocument> prefab(std::string_view name) const override;
    std::vector<std::string> prefabNames() const override;  // the .json files under the content folder

private:
    struct Cached {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        std::shared_ptr<const SceneDocument> document;
    };
    using Cache = std::map<std::string, Cached, std::less<>>;
    std::shared_ptr<const SceneDocument> cachedFile(Cache& cache, std::string_view key, const std::filesystem::path& file,
                                                    std::string_view documentName) const;
    std::filesystem::path contentDirectory_;
    mutable Cache cache_;
    mutable Cache prefabCache_;
};

// Reads a scene file into a document named after the file (its "scene" must be the file's stem).
std::shared_ptr<const SceneDocument> readSceneFile(const std::filesystem::path& file);
// Reads a prefab file; `name` is the prefab's name.
std::shared_ptr<const SceneDocument> readPrefabFile(const std::filesystem::path& file, std::string name);
// Whether `name` can name a prefab: relative, plain segments separated by "/", none "." or "..".
bool isPrefabName(std::string_view name);

}  // namespace mg
