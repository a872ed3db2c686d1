/*
 * Finds scene and prefab documents by name, from memory or from a content folder, and hands them
 * to the scene builder. A build looks up its document, fills in a prefab library if the options
 * have none, and returns the builder's problems as text, empty when there are none. The object
 * count hint walks the same documents without building anything. For files, a name is checked
 * before it becomes a path, then goes through a cache keyed by name that compares the file's time
 * and size on each request, so edited files are parsed again.
 */
#include "platform/scene/scene_providers.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mg {

// ---------------------------------------------------------------- JsonSceneProvider

std::string JsonSceneProvider::build(World& world, std::string_view name) {
    // Holding the shared pointer keeps the document alive for the whole build, even if its entry
    // in the provider is replaced meanwhile.
    const auto doc = document(name);
    if (!doc) return "no scene named \"" + std::string(name) + "\"";
    // The fallback library goes into a copy, so options_ keeps its null and objectCountHint makes
    // the same choice for itself.
    SceneBuildOptions options = options_;
    if (!options.prefabs) options.prefabs = this;
    return joinProblems(buildScene(world, *doc, options).problems);
}

namespace {

// Objects a list of scene objects builds, the objects of the prefabs they instance included. Walks the parsed
// documents in place: copying a prefab's tree to count it cost more than building the scene.
std::size_t countBuiltObjects(const Json& list, const PrefabLibrary& prefabs, int nesting);
std::size_t countBuiltObject(const Json& object, const PrefabLibrary& prefabs, int nesting);

// The caller must have checked that "prefab" is present, as indexing a const object needs an
// existing key. The instance itself adds nothing: its objects come from the prefab's root and
// templates, plus any children added by overrides. A prefab with a root and two children, and one
// child added, gives 3 + 1 = 4.
std::size_t countInstance(const Json& instance, const PrefabLibrary& prefabs, int nesting) {
    std::size_t count = 0;
    const Json& name = instance["prefab"];
    // The nesting limit ends the recursion when a prefab instances itself, directly or through
    // others.
    if (name.is_string() && nesting < kMaxPrefabNesting)
        if (const auto doc = prefabs.prefab(name.get_ref<const std::string&>()); doc && doc->json() && doc->json()->is_object()) {
            const Json& file = *doc->json();
            if (auto root = file.find("root"); root != file.end()) count += countBuiltObject(*root, prefabs, nesting + 1);
            if (auto t = file.find("templates"); t != file.end()) count += countBuiltObjects(*t, prefabs, nesting + 1);
        }
    // Added children are written in the instancing document, so they keep its nesting level
    // instead of going one deeper.
    if (auto overrides = instance.find("overrides"); overrides != instance.end() && overrides->is_object())
        for (const auto& o : *overrides)
            if (o.is_object())
                if (auto added = o.find("addChildren"); added != o.end()) count += countBuiltObjects(*added, prefabs, nesting);
    return count;
}

// An instance is counted wholly by countInstance; a plain object counts as 1 plus its children,
// and a value that is not an object as 0.
std::size_t countBuiltObject(const Json& o, const PrefabLibrary& prefabs, int nesting) {
    if (!o.is_object()) return 0;
    if (o.contains("prefab")) return countInstance(o, prefabs, nesting);
    std::size_t count = 1;
    if (auto children = o.find("children"); children != o.end()) count += countBuiltObjects(*children, prefabs, nesting);
    return count;
}

std::size_t countBuiltObjects(const Json& list, const PrefabLibrary& prefabs, int nesting) {
    if (!list.is_array()) return 0;
    std::size_t count = 0;
    for (const Json& o : list) count += countBuiltObject(o, prefabs, nesting);
    return count;
}

}  // namespace

std::size_t JsonSceneProvider::objectCountHint(std::string_view name) const {
    const auto doc = document(name);
    if (!doc) return 1;
    std::size_t count = doc->objectCount();
    if (const Json* json = doc->json(); json && json->is_object()) {
        const PrefabLibrary& prefabs = options_.prefabs ? *options_.prefabs : *this;
        // The document's own count sees an instance without the contents of its prefab, so it
        // serves only when the JSON is not an object.
        count = 0;
        for (const char* key : {"objects", "templates"})
            if (auto it = json->find(key); it != json->end()) count += countBuiltObjects(*it, prefabs, 0);
    }
    // The hint is at least 1, also for an empty scene, just as for an unknown name.
    return std::max<std::size_t>(1, count);
}

// ---------------------------------------------------------------- InMemorySceneProvider

void InMemorySceneProvider::add(std::string name, std::string jsonText, std::string file) {
    if (file.empty()) file = name + ".json";
    auto doc = SceneDocument::parse(std::move(file), name, std::move(jsonText));
    // The name is moved last, because the default file name and the document both copy it first.
    // Replacing an entry leaves the old document alive for those who still hold it.
    scenes_[std::move(name)] = std::move(doc);
}

bool InMemorySceneProvider::exists(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::shared_ptr<const SceneDocument> InMemorySceneProvider::document(std::string_view name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second;
}

void InMemorySceneProvider::addPrefab(std::string name, std::string jsonText, std::string file) {
    if (file.empty()) file = name + ".json";
    auto doc = SceneDocument::parse(std::move(file), name, std::move(jsonText));
    prefabs_[std::move(name)] = std::move(doc);
}

std::shared_ptr<const SceneDocument> InMemorySceneProvider::prefab(std::string_view name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : it->second;
}

std::vector<std::string> InMemorySceneProvider::prefabNames() const {
    std::vector<std::string> names;
    for (const auto& [k, v] : prefabs_) names.push_back(k);
    return names;
}

// ---------------------------------------------------------------- ContentSceneProvider

namespace {

bool isSceneName(std::string_view name) {
    // The name must be one plain path segment, so that joining it to the scenes folder cannot lead
    // out of that folder.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::filesystem::path sourceContentDirectory() {
    // This file is compiled from <source>/platform/scene/scene_providers.cpp.
    std::filesystem::path here(__FILE__);
    // A relative path would depend on the working directory, so no source folder is offered then.
    if (!here.is_absolute()) return {};
    // The three steps up go from the file to scene, to platform, to the source root.
    return here.parent_path().parent_path().parent_path() / "content";
}

}  // namespace

std::filesystem::path ContentSceneProvider::defaultContentDirectory() {
    // A variable that is set but empty counts as unset.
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
    // The error code form does not throw: a missing folder gives an empty list, and an error
    // midway ends the walk with the names found so far.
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
    return cachedFile(cache_, name, sceneFile(name), {});
}

std::shared_ptr<const SceneDocument> ContentSceneProvider::prefab(std::string_view name) const {
    if (!isPrefabName(name)) return nullptr;
    // The full name is passed on, so the document is called "prefabs/hud" and not just "hud".
    return cachedFile(prefabCache_, name, contentDirectory_ / (std::string(name) + ".json"), name);
}

std::vector<std::string> ContentSceneProvider::prefabNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDirectory_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Depth 0 is the content folder itself, so listed names have at most four segments. This
        // limits the listing only; prefab() accepts deeper names.
        if (it.depth() > 3) continue;
        const auto& p = it->path();
        if (p.extension() != ".json" || !it->is_regular_file(ec)) continue;
        auto relative = p.lexically_relative(contentDirectory_);
        relative.replace_extension();
        // The generic form uses "/" on every platform, as isPrefabName requires.
        names.push_back(relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// An empty `documentName` marks a scene, which is named after its file; a prefab's name is never
// empty, since isPrefabName refuses that.
std::shared_ptr<const SceneDocument> ContentSceneProvider::cachedFile(Cache& cache, std::string_view key,
                                                                      const std::filesystem::path& file,
                                                                      std::string_view documentName) const {
    std::error_code ec;
    // This comes before the cache lookup, so a deleted file gives null even if its document is
    // still cached.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;
    // The stamp is taken before the read: if the file changes in between, the stored stamp is the
    // older one and the next request reads again.
    const auto modified = std::filesystem::last_write_time(file, ec);
    const auto size = std::filesystem::file_size(file, ec);
    auto it = cache.find(key);
    if (it != cache.end() && !ec && it->second.modified == modified && it->second.size == size)
        return it->second.document;
    Cached fresh{modified, size, documentName.empty() ? readSceneFile(file) : readPrefabFile(file, std::string(documentName))};
    // Copied out first, because `fresh` may be moved into the cache below.
    auto doc = fresh.document;
    if (ec) cache.erase(std::string(key));  // no reliable stamp: read it again next time
    else cache[std::string(key)] = std::move(fresh);
    return doc;
}

bool isPrefabName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        // Without a further slash the segment runs to the end. For "prefabs/hud" the segments are
        // 0 to 7 and 8 to 11, then start becomes 12 and the loop ends.
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (c == '\\' || c == '\0' || c == ':') return false;
        start = slash + 1;
    }
    return true;
}

std::shared_ptr<const SceneDocument> readSceneFile(const std::filesystem::path& file) {
    return readPrefabFile(file, file.stem().string());
}

std::shared_ptr<const SceneDocument> readPrefabFile(const std::filesystem::path& file, std::string name) {
    const std::string label = file.string();
    // Binary mode keeps the bytes as they are, without line ending conversion.
    std::ifstream in(file, std::ios::binary);
    if (!in) return SceneDocument::unreadable(label, name, "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    // Only a real read error counts here; an empty file passes on to the parser as empty text.
    if (in.bad()) return SceneDocument::unreadable(label, name, "cannot read the file");
    return SceneDocument::parse(label, name, std::move(text).str());
}

}  // namespace mg
