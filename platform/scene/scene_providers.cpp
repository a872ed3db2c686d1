#include "platform/scene/scene_providers.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mg {

// ---------------------------------------------------------------- JsonSceneProvider

std::string JsonSceneProvider::build(World& world, std::string_view name) {
    const auto doc = document(name);
    if (!doc) return "no scene named \"" + std::string(name) + "\"";
    return joinProblems(buildScene(world, *doc, options_).problems);
}

std::size_t JsonSceneProvider::objectCountHint(std::string_view name) const {
    const auto doc = document(name);
    return doc ? std::max<std::size_t>(1, doc->objectCount()) : 1;
}

// ---------------------------------------------------------------- InMemorySceneProvider

void InMemorySceneProvider::add(std::string name, std::string jsonText, std::string file) {
    if (file.empty()) file = name + ".json";
    auto doc = SceneDocument::parse(std::move(file), name, std::move(jsonText));
    scenes_[std::move(name)] = std::move(doc);
}

bool InMemorySceneProvider::exists(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::shared_ptr<const SceneDocument> InMemorySceneProvider::document(std::string_view name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- ContentSceneProvider

namespace {

bool isSceneName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::filesystem::path sourceContentDirectory() {
    // This file is compiled from <source>/platform/scene/scene_providers.cpp.
    std::filesystem::path here(__FILE__);
    if (!here.is_absolute()) return {};
    return here.parent_path().parent_path().parent_path() / "content";
}

}  // namespace

std::filesystem::path ContentSceneProvider::defaultContentDirectory() {
    if (const char* env = std::getenv("MG_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    if (auto source = sourceContentDirectory(); !source.empty() && std::filesystem::is_directory(source, ec))
        return source;
    return "content";
}

ContentSceneProvider::ContentSceneProvider(std::filesystem::path contentDirectory)
    : contentDirectory_(std::move(contentDirectory)) {}

std::filesystem::path ContentSceneProvider::sceneFile(std::string_view name) const {
    if (!isSceneName(name)) return {};
    return scenesDirectory() / (std::string(name) + ".json");
}

std::vector<std::string> ContentSceneProvider::sceneNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(scenesDirectory(), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const auto& p = it->path();
        if (p.extension() == ".json" && it->is_regular_file(ec)) names.push_back(p.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ContentSceneProvider::exists(std::string_view name) const {
    const auto file = sceneFile(name);
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

std::shared_ptr<const SceneDocument> ContentSceneProvider::document(std::string_view name) const {
    const auto file = sceneFile(name);
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;
    const auto modified = std::filesystem::last_write_time(file, ec);
    const auto size = std::filesystem::file_size(file, ec);
    auto it = cache_.find(name);
    if (it != cache_.end() && !ec && it->second.modified == modified && it->second.size == size)
        return it->second.document;
    Cached fresh{modified, size, readSceneFile(file)};
    auto doc = fresh.document;
    if (ec) cache_.erase(std::string(name));  // no reliable stamp: read it again next time
    else cache_[std::string(name)] = std::move(fresh);
    return doc;
}

std::shared_ptr<const SceneDocument> readSceneFile(const std::filesystem::path& file) {
    const std::string label = file.string();
    const std::string name = file.stem().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return SceneDocument::unreadable(label, name, "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return SceneDocument::unreadable(label, name, "cannot read the file");
    return SceneDocument::parse(label, name, std::move(text).str());
}

}  // namespace mg
