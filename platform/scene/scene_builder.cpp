#include "platform/scene/scene_builder.h"

#include "platform/scene/json_path.h"
#include "platform/core/binding.h"
#include "platform/scene/scene_checks.h"
#include "platform/scene/scene_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace mg {

namespace {

// The keys each kind of entry may have, in the order of the enums that index them.
enum RootKey { kScene, kObjects, kTemplates };
constexpr std::array<std::string_view, 3> kRootKeys = {"scene", "objects", "templates"};
enum ObjectKey { kId, kName, kTag, kLayer, kActive, kPosition, kRotation, kScale, kComponents, kChildren };
constexpr std::array<std::string_view, 10> kObjectKeys = {"id",       "name",     "tag",   "layer",      "active",
                                                          "position", "rotation", "scale", "components", "children"};
enum ComponentKey { kType, kComponentId, kEnabled, kFields };
constexpr std::array<std::string_view, 4> kComponentKeys = {"type", "id", "enabled", "fields"};
// An object that instances a prefab: the prefab, the instance's id (the prefix of every id inside), values of
// the prefab root that differ, the prefab's parameters, and overrides by path under the instance.
enum InstanceKey {
    kPrefab, kInstanceId, kInstanceName, kInstanceTag, kInstanceLayer, kInstanceActive, kInstancePosition,
    kInstanceRotation, kInstanceScale, kParameters, kOverrides
};
constexpr std::array<std::string_view, 11> kInstanceKeys = {"prefab", "id",       "name",  "tag",
                                                            "layer",  "active",   "position", "rotation",
                                                            "scale",  "parameters", "overrides"};
// A prefab file.
enum PrefabKey { kPrefabParameters, kPrefabRoot, kPrefabTemplates, kPrefabLevel };
constexpr std::array<std::string_view, 4> kPrefabKeys = {"parameters", "root", "templates", "level"};
// One override: the differences for one object under an instance.
// Components and children named in "addComponents" and "addChildren" come after the prefab's own.
enum OverrideKey {
    kOvName, kOvTag, kOvLayer, kOvActive, kOvPosition, kOvRotation, kOvScale, kOvComponents, kOvAddComponents,
    kOvAddChildren
};
constexpr std::array<std::string_view, 10> kOverrideKeys = {"name",     "tag",   "layer",      "active",
                                                            "position", "rotation", "scale", "components",
                                                            "addComponents", "addChildren"};

template <std::size_t N>
using KeyValues = std::array<const Json*, N>;

std::string suggestion(std::string_view name, const std::vector<std::string>& candidates) {
    const std::string near = nearestName(name, candidates);
    return near.empty() ? std::string() : " (did you mean \"" + near + "\"?)";
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Paths are kept as a chain of steps and only written out when a problem needs one, so that a scene that loads
// cleanly pays nothing for them.
// Each step belongs to one source file (0: the scene's own file; then the prefab files, one per instance); a
// source's document is the step chain's end.
class PathSteps {
public:
    static constexpr int kDocument = -1;
    int key(int parent, std::string_view key) {
        steps_.push_back(Step{parent, key, -1, source(parent)});
        return static_cast<int>(steps_.size() - 1);
    }
    int index(int parent, std::size_t index) {
        steps_.push_back(Step{parent, {}, static_cast<std::int64_t>(index), source(parent)});
        return static_cast<int>(steps_.size() - 1);
    }
    // The document of another source file.
    int documentOf(int source) {
        steps_.push_back(Step{kDocument, {}, kDocumentStep, source});
        return static_cast<int>(steps_.size() - 1);
    }
    int source(int node) const { return node == kDocument ? 0 : steps_[static_cast<std::size_t>(node)].source; }
    std::string text(int node) const {
        std::vector<int> chain;
        for (int n = node; n != kDocument; n = steps_[static_cast<std::size_t>(n)].parent) chain.push_back(n);
        std::string out;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const Step& s = steps_[static_cast<std::size_t>(*it)];
            if (s.index == kDocumentStep) continue;
            if (s.index >= 0) appendJsonIndex(out, static_cast<std::size_t>(s.index));
            else appendJsonKey(out, s.key);
        }
        return out;
    }

private:
    static constexpr std::int64_t kDocumentStep = -2;
    struct Step {
        int parent;
        std::string_view key;  // points into a document or at a literal; both outlive the build
        std::int64_t index;
        int source;
    };
    std::vector<Step> steps_;
};

// Where the ids of one part of the scene live. The scene's own ids are as written; inside a prefab instance
// an id is prefixed by the instance's id ("L01.hud" + "." + "timer"), the prefab root's own id is the instance's
// id, and "$name" is the prefab's parameter `name`, a reference the instance gives in its own scope.
struct IdScope {
    const IdScope* outer = nullptr;
    std::string prefix;      // the instance's full id; empty in the scene's own scope
    std::string rootId;      // the prefab root's own id, if it has one
    std::string prefabName;
    std::map<std::string, std::string, std::less<>> parameters;  // name -> id in the outer scope

    // The full id of a local id, or nullopt with the reason when a parameter is not there.
    std::optional<std::string> full(std::string_view id, std::string& why) const {
        if (!id.empty() && id[0] == '$' && outer) {
            // "$name" is the parameter's object; "$name.inner" an id inside the instance the parameter names.
            const std::size_t dot = id.find('.');
            const std::string_view name = id.substr(1, dot == std::string_view::npos ? std::string_view::npos : dot - 1);
            auto it = parameters.find(name);
            if (it == parameters.end()) {
                std::vector<std::string> names;
                for (const auto& [k, v] : parameters) names.push_back(k);
                why = "prefab \"" + prefabName + "\" has no parameter \"" + std::string(name) + "\"" + suggestion(name, names);
                return std::nullopt;
            }
            std::optional<std::string> target = outer->full(it->second, why);
            if (target && dot != std::string_view::npos) *target += std::string(id.substr(dot));
            return target;
        }
        if (prefix.empty()) return std::string(id);
        if (!rootId.empty() && id == rootId) return prefix;
        return prefix + "." + std::string(id);
    }
};

struct IdTarget {
    int node = PathSteps::kDocument;  // where the id is declared
    GameObject* object = nullptr;
    Component* component = nullptr;
    bool isComponent = false;  // a component id; `component` is null when its class is unknown
};

// The ids of one file and how field references resolve against them. When a reference does not resolve, the
// reason is kept (it is more precise than the codec's own message), and whether a class the registry does not
// know is the cause (then the unknown class is the problem, not the reference).
class SceneIds : public FieldContext {
public:
    explicit SceneIds(std::size_t expected) { ids_.reserve(expected); }

    // The target already holding `id` when it is taken, else null. `id` must outlive this table.
    const IdTarget* declare(std::string_view id, const IdTarget& target) {
        auto [it, inserted] = ids_.try_emplace(id, target);
        return inserted ? nullptr : &it->second;
    }
    void noteUnknownClassOn(const GameObject& object) { withUnknownClasses_.insert(&object); }
    bool hasUnknownClass(const GameObject& object) const { return withUnknownClasses_.count(&object) > 0; }

    void beginRead(const IdScope* scope) {
        miss_.clear();
        missFromUnknownClass_ = false;
        scope_ = scope;
    }
    const std::string& miss() const { return miss_; }
    bool missFromUnknownClass() const { return missFromUnknownClass_; }

    // Whether `id` names an object or a component in the current scope.
    bool resolves(std::string_view id) { return lookUp(id) != nullptr; }
    GameObject* objectById(std::string_view id) override;
    Component* componentById(std::string_view id, const ClassInfo& wanted) override;
    std::string idOf(const GameObject*) override { return {}; }
    std::string idOf(const Component*) override { return {}; }

private:
    void unresolved(std::string why, bool fromUnknownClass = false) {
        if (miss_.empty()) miss_ = std::move(why);
        missFromUnknownClass_ = missFromUnknownClass_ || fromUnknownClass;
    }
    std::string unknownId(std::string_view id, std::string_view full) const;
    // The target of `id` read in the current scope; null (and the reason kept) when there is none.
    const IdTarget* lookUp(std::string_view id);

    std::unordered_map<std::string_view, IdTarget> ids_;
    const IdScope* scope_ = nullptr;
    std::unordered_set<const GameObject*> withUnknownClasses_;
    std::string miss_;
    bool missFromUnknownClass_ = false;
};

std::string SceneIds::unknownId(std::string_view id, std::string_view full) const {
    // Inside an instance, only the instance's own ids are offered, written as they are written there.
    const std::string prefix = scope_ && !scope_->prefix.empty() ? scope_->prefix + "." : std::string();
    std::vector<std::string> known;
    known.reserve(ids_.size());
    for (const auto& [k, v] : ids_)
        if (k.substr(0, prefix.size()) == prefix) known.emplace_back(k.substr(prefix.size()));
    std::sort(known.begin(), known.end());
    std::string message = "no object or component has id " + inQuotes(id);
    if (full != id) message += " (" + inQuotes(full) + " in this instance)";
    if (!prefix.empty() && (id.empty() || id[0] != '$'))
        message += "; a reference to an object outside the prefab is one of its parameters (\"$name\")";
    return message + suggestion(id, known);
}

const IdTarget* SceneIds::lookUp(std::string_view id) {
    std::string why;
    const std::optional<std::string> full = scope_ ? scope_->full(id, why) : std::string(id);
    if (!full) {
        unresolved(why);
        return nullptr;
    }
    auto it = ids_.find(*full);
    if (it == ids_.end()) {
        // A parameter that names nothing is reported once, at the instance that gives it.
        if (!id.empty() && id[0] == '$' && scope_ && scope_->outer) unresolved("a parameter names no object", true);
        else unresolved(unknownId(id, *full));
        return nullptr;
    }
    return &it->second;
}

GameObject* SceneIds::objectById(std::string_view id) {
    const IdTarget* t = lookUp(id);
    if (!t) return nullptr;
    if (t->isComponent) {
        unresolved(inQuotes(id) + " is the id of a component; this field takes an object", !t->component);
        return nullptr;
    }
    return t->object;
}

Component* SceneIds::componentById(std::string_view id, const ClassInfo& wanted) {
    const IdTarget* found = lookUp(id);
    if (!found) return nullptr;
    const IdTarget& t = *found;
    if (t.isComponent) {
        if (!t.component) {
            unresolved("component " + inQuotes(id) + " has an unknown class", true);
            return nullptr;
        }
        if (!t.component->classInfo().isA(wanted)) {
            unresolved("component " + inQuotes(id) + " is a " + t.component->className() + ", this field takes a " +
                       wanted.name);
            return nullptr;
        }
        return t.component;
    }
    Component* c = t.object->getComponent(wanted);
    if (!c) unresolved("object " + inQuotes(id) + " has no " + wanted.name + " component", hasUnknownClass(*t.object));
    return c;
}

struct PendingFields {
    Component* component;
    const ClassInfo* cls;
    const Json* fields;
    int node;
    const IdScope* scope;
    bool isOverride = false;  // an override's entries: "enabled" is the component's flag, the rest are fields
};

// A source file of the build and what its problems add to their message: the chain of instances it is in.
struct SourceFile {
    const SceneDocument* document;
    std::string note;
};

// A parameter an instance gives, checked once every object of the scene exists.
struct PendingParameter {
    const IdScope* scope;  // where the reference is written
    std::string id;
    int node;
    std::string label;
};

// Templates of prefabs, built after the scene's own templates so that the templates keep the scene's order.
struct PendingTemplates {
    const Json* list;
    int node;
    const IdScope* scope;
};

class SceneBuilder {
public:
    SceneBuilder(World& world, const SceneDocument& document, const SceneBuildOptions& options)
        : world_(world), doc_(document), options_(options), ids_(document.objectCount() * 2) {
        sources_.push_back(SourceFile{&document, {}});
        scopes_.emplace_back();
    }

    SceneBuild run();

private:
    const SourceFile& sourceOf(int node) const { return sources_[static_cast<std::size_t>(steps_.source(node))]; }
    void problem(int node, std::string message) { problemAt(node, "", std::move(message)); }
    // A problem at `node` followed by a path relative to it (a field codec's).
    void problemAt(int node, const std::string& subPath, std::string message) {
        const SourceFile& src = sourceOf(node);
        problems_.push_back(src.document->problemAt(steps_.text(node) + subPath, std::move(message) + src.note));
    }
    void keyProblem(int node, std::string message) {
        const SourceFile& src = sourceOf(node);
        problems_.push_back(src.document->problemAtKey(steps_.text(node), std::move(message) + src.note));
    }
    // "file:line" of a node, for messages that point elsewhere.
    std::string placeOf(int node) const {
        const SceneProblem at = sourceOf(node).document->problemAt(steps_.text(node), "");
        return at.file + ":" + std::to_string(at.line);
    }
    // One pass over the entries of `j`: known keys are collected, unknown ones are problems.
    template <std::size_t N>
    KeyValues<N> collectKeys(const Json& j, int node, const std::array<std::string_view, N>& known, const char* what);
    void buildRoot(const Json& root);
    GameObject* buildObject(const Json& j, int node, GameObject* parent, int depth, const IdScope& scope);
    GameObject* buildInstance(const Json& j, int node, GameObject* parent, int depth, const IdScope& scope);
    void buildTemplates(const Json& list, int node, const IdScope& scope);
    GameObject& templatesRoot();
    void applyOverride(const Json& j, int node, GameObject& target, int depth, const IdScope& scope,
                       const std::string& instance);
    void applyPlainValues(const Json* tag, const Json* layer, const Json* position, const Json* rotation,
                          const Json* scale, int node, GameObject& o);
    void applyActive(const Json* active, int node, GameObject& o);
    void buildComponent(const Json& j, int node, GameObject& object, const IdScope& scope);
    void declareId(const Json& value, int node, IdTarget target, const IdScope& scope);
    void declareFullId(std::string id, int node, IdTarget target);
    bool readString(const Json& j, int node, std::string& out);
    template <class T>
    bool readPoseValue(const Json& j, int node, T& out);
    void readFields(const PendingFields& p);
    void checkBindings(const FieldInfo& f, const Json& value, int node);
    void checkMessages(const FieldInfo& f, Component& owner, int node);

    World& world_;
    const SceneDocument& doc_;
    SceneBuildOptions options_;
    PathSteps steps_;
    std::vector<SourceFile> sources_;
    std::deque<IdScope> scopes_;          // [0]: the scene's own ids
    std::deque<std::string> ownedIds_;    // full ids made inside instances (the id table keeps views of them)
    std::vector<std::shared_ptr<const SceneDocument>> prefabDocuments_;  // kept alive for the build
    std::vector<std::string> prefabStack_;  // the prefabs being built, outermost first
    std::vector<const SceneDocument*> reportedDocuments_;  // prefab files whose own text problems are reported
    std::vector<SceneProblem> problems_;
    std::vector<GameObject*> createdRoots_;  // every staged root made, for discarding on failure
    std::vector<GameObject*> sceneRoots_;
    GameObject* templatesRoot_ = nullptr;
    std::vector<SceneTemplates::Entry> templates_;
    std::vector<PendingTemplates> prefabTemplates_;
    std::vector<PendingParameter> parameters_;
    SceneIds ids_;
    std::vector<PendingFields> pending_;
    // Where each built object and component was written, for the game's checks.
    std::unordered_map<const GameObject*, std::pair<int, const Json*>> objectPlaces_;
    std::unordered_map<const Component*, std::vector<std::pair<int, const Json*>>> fieldPlaces_;
    std::unordered_map<const Component*, int> componentPlaces_;
    std::unordered_map<const GameObject*, std::string> instanceRoots_;
    friend class BuiltSceneChecks;
};

// What the game's checks see of a build that had no problems.
class BuiltSceneChecks final : public SceneCheckContext {
public:
    explicit BuiltSceneChecks(SceneBuilder& b) : b_(b) {}
    const std::vector<GameObject*>& roots() const override { return b_.sceneRoots_; }
    void problem(const GameObject& at, std::string message, bool atActive) override {
        auto it = b_.objectPlaces_.find(&at);
        if (it == b_.objectPlaces_.end()) return b_.problems_.push_back(SceneProblem{b_.doc_.file(), 0, 0, at.path(), std::move(message)});
        const auto [node, json] = it->second;
        if (atActive && json && json->contains("active")) b_.problem(b_.steps_.key(node, "active"), std::move(message));
        else b_.problem(node, std::move(message));
    }
    void problem(const Component& at, std::string_view field, std::string message, std::string_view subPath) override {
        if (auto it = b_.fieldPlaces_.find(&at); it != b_.fieldPlaces_.end())
            for (auto p = it->second.rbegin(); p != it->second.rend(); ++p)
                if (auto key = p->second->find(field); key != p->second->end())
                    return b_.problemAt(b_.steps_.key(p->first, key.key()), std::string(subPath), std::move(message));
        if (auto it = b_.componentPlaces_.find(&at); it != b_.componentPlaces_.end()) return b_.problem(it->second, std::move(message));
        problem(at.gameObject(), std::move(message), false);
    }
    std::string prefabOf(const GameObject& object) const override {
        auto it = b_.instanceRoots_.find(&object);
        return it == b_.instanceRoots_.end() ? std::string() : it->second;
    }
    const PrefabLibrary* prefabs() const override { return b_.options_.prefabs; }

private:
    SceneBuilder& b_;
};

SceneBuild SceneBuilder::run() {
    problems_ = doc_.problems();
    if (const Json* root = doc_.json()) buildRoot(*root);
    // Prefabs may bring templates of their own (found while building objects); more may appear inside them.
    for (std::size_t i = 0; i < prefabTemplates_.size(); ++i) {
        const PendingTemplates t = prefabTemplates_[i];
        buildTemplates(*t.list, t.node, *t.scope);
    }
    for (const auto& p : parameters_) {
        ids_.beginRead(p.scope);
        if (!ids_.resolves(p.id) && !ids_.missFromUnknownClass()) problem(p.node, p.label + ": " + ids_.miss());
    }
    for (const auto& p : pending_) readFields(p);
    if (problems_.empty() && options_.runSceneChecks) {
        BuiltSceneChecks context(*this);
        for (const auto& [name, check] : sceneChecks()) {
            try {
                check(context);
            } catch (const std::exception& e) {
                problems_.push_back(SceneProblem{doc_.file(), 0, 0, "", "the check \"" + name + "\" failed: " + e.what()});
            }
        }
    }

    SceneBuild out;
    if (!problems_.empty()) {
        for (GameObject* r : createdRoots_) world_.discardStaged(*r);
        // The scene's own file first, then each prefab file, each in the order of its places.
        std::map<std::string, std::size_t> fileOrder;
        for (const auto& p : problems_) fileOrder.try_emplace(p.file, p.file == doc_.file() ? 0 : fileOrder.size() + 1);
        std::stable_sort(problems_.begin(), problems_.end(), [&](const SceneProblem& a, const SceneProblem& b) {
            const std::size_t fa = fileOrder[a.file], fb = fileOrder[b.file];
            if (fa != fb) return fa < fb;
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        out.problems = std::move(problems_);
        return out;
    }
    // A world whose scenes never had templates gets no templates system.
    if (templatesRoot_ || world_.system<SceneTemplates>())
        SceneTemplates::of(world_).replace(ObjectRef(templatesRoot_), std::move(templates_));
    out.roots = std::move(sceneRoots_);
    out.templates = templatesRoot_;
    return out;
}

template <std::size_t N>
KeyValues<N> SceneBuilder::collectKeys(const Json& j, int node, const std::array<std::string_view, N>& known,
                                       const char* what) {
    KeyValues<N> values{};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        std::size_t k = 0;
        while (k < N && known[k] != key) ++k;
        if (k < N) {
            values[k] = &it.value();
            continue;
        }
        const std::vector<std::string> names(known.begin(), known.end());
        keyProblem(steps_.key(node, key), "unknown key " + inQuotes(key) + " in " + what + suggestion(key, names));
    }
    return values;
}

bool SceneBuilder::readString(const Json& j, int node, std::string& out) {
    if (!j.is_string()) {
        problem(node, std::string("expected a string, got ") + jsonTypeName(j));
        return false;
    }
    out = j.get<std::string>();
    return true;
}

template <class T>
bool SceneBuilder::readPoseValue(const Json& j, int node, T& out) {
    NoReferences none;
    try {
        FieldCodec<T>::read(j, out, none);
    } catch (const FieldError& e) {
        problemAt(node, e.path(), e.message());
        return false;
    }
    for (int i = 0; i < T::length(); ++i)
        if (!std::isfinite(out[i])) {
            problem(node, "expected finite numbers");
            return false;
        }
    return true;
}

void SceneBuilder::buildRoot(const Json& root) {
    if (!root.is_object()) {
        problem(PathSteps::kDocument, std::string("a scene file holds one object {\"scene\": ..., \"objects\": [...]}, got ") +
                                          jsonTypeName(root));
        return;
    }
    const auto keys = collectKeys(root, PathSteps::kDocument, kRootKeys, "the scene file");
    if (!keys[kScene]) {
        problem(PathSteps::kDocument, "missing key \"scene\" (the scene's name, " + inQuotes(doc_.sceneName()) + ")");
    } else {
        const int node = steps_.key(PathSteps::kDocument, "scene");
        std::string name;
        if (readString(*keys[kScene], node, name) && name != doc_.sceneName())
            problem(node, "the file names the scene " + inQuotes(name) + " but it is loaded as " + inQuotes(doc_.sceneName()));
    }
    if (const Json* objects = keys[kObjects]) {
        const int node = steps_.key(PathSteps::kDocument, "objects");
        if (!objects->is_array()) {
            problem(node, std::string("expected a list of scene objects, got ") + jsonTypeName(*objects));
        } else {
            for (std::size_t i = 0; i < objects->size(); ++i)
                if (GameObject* o = buildObject((*objects)[i], steps_.index(node, i), nullptr, 0, scopes_.front()))
                    sceneRoots_.push_back(o);
        }
    }
    if (const Json* templates = keys[kTemplates]) {
        const int node = steps_.key(PathSteps::kDocument, "templates");
        if (!templates->is_array()) problem(node, std::string("expected a list of template objects, got ") + jsonTypeName(*templates));
        else buildTemplates(*templates, node, scopes_.front());
    }
}

GameObject& SceneBuilder::templatesRoot() {
    if (!templatesRoot_) {
        templatesRoot_ = &world_.createStagedRoot("Templates");
        templatesRoot_->setActive(false);  // never activated: templates run no hook
        createdRoots_.push_back(templatesRoot_);
    }
    return *templatesRoot_;
}

void SceneBuilder::buildTemplates(const Json& templates, int node, const IdScope& scope) {
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const Json& t = templates[i];
        GameObject* o = buildObject(t, steps_.index(node, i), &templatesRoot(), 1, scope);
        if (!o) continue;
        std::string id;
        if (auto idIt = t.find("id"); idIt != t.end() && idIt->is_string()) {
            std::string why;
            id = scope.full(idIt->get<std::string>(), why).value_or(std::string());
        }
        templates_.push_back(SceneTemplates::Entry{id, o->name(), ObjectRef(o)});
    }
}

void SceneBuilder::applyPlainValues(const Json* tag, const Json* layer, const Json* position, const Json* rotation,
                                    const Json* scale, int node, GameObject& o) {
    if (tag) {
        std::string text;
        if (readString(*tag, steps_.key(node, "tag"), text)) o.setTag(std::move(text));
    }
    if (layer) {
        const bool fits = layer->is_number_unsigned() ? layer->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : layer->is_number_integer() ? layer->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                             layer->get<std::int64_t>() <= std::numeric_limits<int>::max()
                                                       : false;
        if (fits) o.setLayer(layer->get<int>());
        else if (layer->is_number_integer())
            problem(steps_.key(node, "layer"), "layer " + layer->dump() + " is out of range (" +
                                                   std::to_string(std::numeric_limits<int>::min()) + " to " +
                                                   std::to_string(std::numeric_limits<int>::max()) + ")");
        else problem(steps_.key(node, "layer"), std::string("expected an integer layer, got ") + jsonTypeName(*layer));
    }
    Pose pose = o.localPose();
    if (position) readPoseValue(*position, steps_.key(node, "position"), pose.position);
    if (rotation) readPoseValue(*rotation, steps_.key(node, "rotation"), pose.rotation);
    if (scale) readPoseValue(*scale, steps_.key(node, "scale"), pose.scale);
    o.setLocalPose(pose);
}

void SceneBuilder::applyActive(const Json* active, int node, GameObject& o) {
    if (!active) return;
    if (active->is_boolean()) o.setActive(active->get<bool>());
    else problem(steps_.key(node, "active"), std::string("expected true or false, got ") + jsonTypeName(*active));
}

GameObject* SceneBuilder::buildObject(const Json& j, int node, GameObject* parent, int depth, const IdScope& scope) {
    if (!j.is_object()) {
        problem(node, std::string("expected a scene object {\"name\": ...}, got ") + jsonTypeName(j));
        return nullptr;
    }
    if (j.contains("prefab")) return buildInstance(j, node, parent, depth, scope);
    const auto keys = collectKeys(j, node, kObjectKeys, "a scene object");
    std::string name = "GameObject";
    if (!keys[kName]) problem(node, "missing key \"name\" (the object's name)");
    else readString(*keys[kName], steps_.key(node, "name"), name);

    GameObject& o = parent ? world_.createObject(name, parent) : world_.createStagedRoot(name);
    if (!parent) createdRoots_.push_back(&o);
    objectPlaces_[&o] = {node, &j};
    if (keys[kId]) declareId(*keys[kId], steps_.key(node, "id"), IdTarget{node, &o, nullptr, false}, scope);
    applyPlainValues(keys[kTag], keys[kLayer], keys[kPosition], keys[kRotation], keys[kScale], node, o);

    if (const Json* components = keys[kComponents]) {
        const int list = steps_.key(node, "components");
        if (!components->is_array()) problem(list, std::string("expected a list of components, got ") + jsonTypeName(*components));
        else
            for (std::size_t i = 0; i < components->size(); ++i)
                buildComponent((*components)[i], steps_.index(list, i), o, scope);
    }
    if (const Json* children = keys[kChildren]) {
        const int list = steps_.key(node, "children");
        if (!children->is_array())
            problem(list, std::string("expected a list of scene objects, got ") + jsonTypeName(*children));
        else if (!children->empty() && depth + 1 >= kMaxSceneDepth)
            problem(list, "objects are nested deeper than " + std::to_string(kMaxSceneDepth) + " levels");
        else
            for (std::size_t i = 0; i < children->size(); ++i)
                buildObject((*children)[i], steps_.index(list, i), &o, depth + 1, scope);
    }
    // Last, so the subtree is complete; a staged object runs no hook either way.
    applyActive(keys[kActive], node, o);
    return &o;
}

namespace {

// The child of `from` at a path of names ("Popups/LevelUp"; "" is `from` itself), or null with the reason.
GameObject* objectAtPath(GameObject& from, std::string_view path, std::string& why) {
    GameObject* at = &from;
    std::string walked;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        GameObject* next = nullptr;
        std::vector<std::string> names;
        for (GameObject* c : at->children()) {
            names.push_back(c->name());
            if (c->name() != name) continue;
            if (next) {
                why = "two objects are named " + inQuotes(name) + " under " + inQuotes(walked.empty() ? from.name() : walked);
                return nullptr;
            }
            next = c;
        }
        if (!next) {
            why = "no object " + inQuotes(name) + " under " + inQuotes(walked.empty() ? from.name() : walked) +
                  suggestion(name, names);
            return nullptr;
        }
        if (!walked.empty()) walked += '/';
        walked += name;
        at = next;
    }
    return at;
}

// The component an override names: "Text" (the first Text) or "Text[1]" (the second one).
Component* componentNamed(GameObject& o, std::string_view key, std::string& why) {
    std::string_view cls = key;
    std::size_t wanted = 0;
    if (const std::size_t open = key.find('['); open != std::string_view::npos && key.back() == ']') {
        cls = key.substr(0, open);
        const std::string number(key.substr(open + 1, key.size() - open - 2));
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            why = "expected a component class, or a class and its index among them (\"Text[1]\"), got " + inQuotes(key);
            return nullptr;
        }
        wanted = std::stoul(number);
    }
    std::size_t seen = 0;
    std::vector<std::string> names;
    for (const auto& c : o.components()) {
        names.push_back(c->className());
        if (c->className() != cls) continue;
        if (seen++ == wanted) return c.get();
    }
    if (seen > 0) why = inQuotes(o.name()) + " has " + std::to_string(seen) + " " + std::string(cls) + " component" + (seen == 1 ? "" : "s");
    else why = inQuotes(o.name()) + " has no " + std::string(cls) + " component" + suggestion(cls, names);
    return nullptr;
}

}  // namespace

GameObject* SceneBuilder::buildInstance(const Json& j, int node, GameObject* parent, int depth, const IdScope& scope) {
    const auto keys = collectKeys(j, node, kInstanceKeys, "a prefab instance");
    std::string prefabName;
    const int prefabNode = steps_.key(node, "prefab");
    if (!readString(*keys[kPrefab], prefabNode, prefabName)) return nullptr;
    std::string localId;
    if (!keys[kInstanceId]) {
        problem(node, "missing key \"id\" (the instance's id; the ids inside the prefab are prefixed by it)");
        return nullptr;
    }
    const int idNode = steps_.key(node, "id");
    if (!readString(*keys[kInstanceId], idNode, localId) || localId.empty()) {
        if (localId.empty()) problem(idNode, "expected a non-empty id string");
        return nullptr;
    }
    std::string why;
    const std::optional<std::string> fullId = scope.full(localId, why);
    if (!fullId) {
        problem(idNode, why);
        return nullptr;
    }
    const std::string label = "instance " + inQuotes(*fullId) + " of prefab " + inQuotes(prefabName);

    std::shared_ptr<const SceneDocument> prefab = options_.prefabs ? options_.prefabs->prefab(prefabName) : nullptr;
    if (!prefab) {
        problem(prefabNode, "no prefab named " + inQuotes(prefabName) +
                                (options_.prefabs ? suggestion(prefabName, options_.prefabs->prefabNames())
                                                  : std::string(" (this build has no prefab library)")));
        return nullptr;
    }
    if (std::find(prefabStack_.begin(), prefabStack_.end(), prefabName) != prefabStack_.end()) {
        std::string chain;
        for (const auto& p : prefabStack_) chain += p + " -> ";
        problem(prefabNode, "prefab " + inQuotes(prefabName) + " instances itself (" + chain + prefabName + ")");
        return nullptr;
    }
    if (static_cast<int>(prefabStack_.size()) >= kMaxPrefabNesting) {
        problem(prefabNode, "prefab instances are nested deeper than " + std::to_string(kMaxPrefabNesting) + " levels");
        return nullptr;
    }
    prefabDocuments_.push_back(prefab);
    const SourceFile& outerSource = sourceOf(node);
    const std::string chain = " (in " + label + " at " + placeOf(node) +
                              (outerSource.note.empty() ? ")" : ", " + outerSource.note.substr(2));
    sources_.push_back(SourceFile{prefab.get(), chain});
    const int prefabDoc = steps_.documentOf(static_cast<int>(sources_.size() - 1));

    if (!prefab->problems().empty() || !prefab->json()) {
        if (std::find(reportedDocuments_.begin(), reportedDocuments_.end(), prefab.get()) == reportedDocuments_.end()) {
            reportedDocuments_.push_back(prefab.get());
            for (SceneProblem p : prefab->problems()) {
                p.message += chain;
                problems_.push_back(std::move(p));
            }
        }
        problem(prefabNode, "prefab " + inQuotes(prefabName) + " (" + prefab->file() + ") cannot be used: its file has problems");
        return nullptr;
    }
    const Json& file = *prefab->json();
    if (!file.is_object()) {
        problem(prefabDoc, std::string("a prefab file holds one object {\"root\": {...}}, got ") + jsonTypeName(file));
        return nullptr;
    }
    const auto fileKeys = collectKeys(file, prefabDoc, kPrefabKeys, "a prefab file");
    if (!fileKeys[kPrefabRoot] || !fileKeys[kPrefabRoot]->is_object()) {
        problem(prefabDoc, "missing key \"root\" (the prefab's root object)");
        return nullptr;
    }

    IdScope& inner = scopes_.emplace_back();
    inner.outer = &scope;
    inner.prefix = *fullId;
    inner.prefabName = prefabName;
    if (auto it = fileKeys[kPrefabRoot]->find("id"); it != fileKeys[kPrefabRoot]->end() && it->is_string())
        inner.rootId = it->get<std::string>();

    // The parameters the prefab declares (name -> what it is for) and the references the instance gives them.
    std::vector<std::string> declared;
    if (const Json* params = fileKeys[kPrefabParameters]) {
        const int paramsNode = steps_.key(prefabDoc, "parameters");
        if (!params->is_object()) problem(paramsNode, std::string("expected an object of parameter names and their meaning, got ") + jsonTypeName(*params));
        else
            for (auto it = params->begin(); it != params->end(); ++it) declared.push_back(it.key());
    }
    if (const Json* given = keys[kParameters]) {
        const int givenNode = steps_.key(node, "parameters");
        if (!given->is_object()) {
            problem(givenNode, std::string("expected an object of parameter values, got ") + jsonTypeName(*given));
        } else {
            for (auto it = given->begin(); it != given->end(); ++it) {
                const int valueNode = steps_.key(givenNode, it.key());
                if (std::find(declared.begin(), declared.end(), it.key()) == declared.end()) {
                    keyProblem(valueNode, "prefab " + inQuotes(prefabName) + " has no parameter " + inQuotes(it.key()) +
                                              suggestion(it.key(), declared));
                    continue;
                }
                const Json& v = it.value();
                auto ref = v.is_object() ? v.find("ref") : v.end();
                if (!v.is_object() || v.size() != 1 || ref == v.end() || !ref->is_string() || ref->get_ref<const std::string&>().empty()) {
                    problem(valueNode, std::string("expected a reference {\"ref\": \"id\"}, got ") + jsonTypeName(v));
                    continue;
                }
                inner.parameters[it.key()] = ref->get<std::string>();
                parameters_.push_back(PendingParameter{&scope, ref->get<std::string>(), valueNode,
                                                       "the parameter " + inQuotes(it.key()) + " of instance " + inQuotes(*fullId)});
            }
        }
    }
    for (const auto& name : declared)
        if (!inner.parameters.count(name)) problem(node, label + " does not give the parameter " + inQuotes(name));

    prefabStack_.push_back(prefabName);
    GameObject* root = buildObject(*fileKeys[kPrefabRoot], steps_.key(prefabDoc, "root"), parent, depth, inner);
    if (root && inner.rootId.empty()) declareFullId(*fullId, idNode, IdTarget{idNode, root, nullptr, false});
    if (root) instanceRoots_[root] = prefabName;
    if (const Json* templates = fileKeys[kPrefabTemplates]) {
        const int templatesNode = steps_.key(prefabDoc, "templates");
        if (!templates->is_array()) problem(templatesNode, std::string("expected a list of template objects, got ") + jsonTypeName(*templates));
        else prefabTemplates_.push_back(PendingTemplates{templates, templatesNode, &inner});
    }
    prefabStack_.pop_back();
    if (!root) return nullptr;

    // The instance's own values of the root, then the overrides, then objects added under the root.
    if (const Json* name = keys[kInstanceName]) {
        std::string text;
        if (readString(*name, steps_.key(node, "name"), text)) root->setName(std::move(text));
    }
    applyPlainValues(keys[kInstanceTag], keys[kInstanceLayer], keys[kInstancePosition], keys[kInstanceRotation],
                     keys[kInstanceScale], node, *root);
    if (const Json* overrides = keys[kOverrides]) {
        const int overridesNode = steps_.key(node, "overrides");
        if (!overrides->is_object()) {
            problem(overridesNode, std::string("expected an object of overrides by path under the instance, got ") + jsonTypeName(*overrides));
        } else {
            for (auto it = overrides->begin(); it != overrides->end(); ++it) {
                const int pathNode = steps_.key(overridesNode, it.key());
                std::string miss;
                GameObject* target = objectAtPath(*root, it.key(), miss);
                if (!target) {
                    keyProblem(pathNode, label + ": " + miss);
                    continue;
                }
                applyOverride(it.value(), pathNode, *target, depth, scope, label + " at " + inQuotes(it.key()));
            }
        }
    }
    applyActive(keys[kInstanceActive], node, *root);
    return root;
}

void SceneBuilder::applyOverride(const Json& j, int node, GameObject& target, int depth, const IdScope& scope,
                                 const std::string& where) {
    if (!j.is_object()) {
        problem(node, std::string("expected an object of the values that differ, got ") + jsonTypeName(j));
        return;
    }
    const auto keys = collectKeys(j, node, kOverrideKeys, "an override");
    if (const Json* name = keys[kOvName]) {
        std::string text;
        if (readString(*name, steps_.key(node, "name"), text)) target.setName(std::move(text));
    }
    applyPlainValues(keys[kOvTag], keys[kOvLayer], keys[kOvPosition], keys[kOvRotation], keys[kOvScale], node, target);
    if (const Json* components = keys[kOvComponents]) {
        const int list = steps_.key(node, "components");
        if (!components->is_object()) {
            problem(list, std::string("expected an object of component class -> field values, got ") + jsonTypeName(*components));
        } else {
            for (auto it = components->begin(); it != components->end(); ++it) {
                const int cNode = steps_.key(list, it.key());
                std::string why;
                Component* c = componentNamed(target, it.key(), why);
                if (!c) {
                    // A component of a class this program does not know was left out, with its values.
                    const std::string cls = it.key().substr(0, it.key().find('['));
                    if (options_.allowUnknownClasses && !Registry::global().find(cls)) continue;
                    keyProblem(cNode, where + ": " + why);
                    continue;
                }
                if (!it.value().is_object()) {
                    problem(cNode, std::string("expected an object of field values, got ") + jsonTypeName(it.value()));
                    continue;
                }
                pending_.push_back(PendingFields{c, &c->classInfo(), &it.value(), cNode, &scope, true});
                fieldPlaces_[c].emplace_back(cNode, &it.value());
            }
        }
    }
    if (const Json* added = keys[kOvAddComponents]) {
        const int list = steps_.key(node, "addComponents");
        if (!added->is_array()) problem(list, std::string("expected a list of components, got ") + jsonTypeName(*added));
        else
            for (std::size_t i = 0; i < added->size(); ++i) buildComponent((*added)[i], steps_.index(list, i), target, scope);
    }
    if (const Json* children = keys[kOvAddChildren]) {
        const int list = steps_.key(node, "addChildren");
        if (!children->is_array()) problem(list, std::string("expected a list of scene objects, got ") + jsonTypeName(*children));
        else
            for (std::size_t i = 0; i < children->size(); ++i)
                buildObject((*children)[i], steps_.index(list, i), &target, depth + 1, scope);
    }
    applyActive(keys[kOvActive], node, target);
}

void SceneBuilder::buildComponent(const Json& j, int node, GameObject& object, const IdScope& scope) {
    if (!j.is_object()) {
        problem(node, std::string("expected a component {\"type\": ...}, got ") + jsonTypeName(j));
        return;
    }
    const auto keys = collectKeys(j, node, kComponentKeys, "a component");
    auto unknown = [&] {
        ids_.noteUnknownClassOn(object);
        if (keys[kComponentId])
            declareId(*keys[kComponentId], steps_.key(node, "id"), IdTarget{node, &object, nullptr, true}, scope);
    };
    if (!keys[kType]) {
        problem(node, "missing key \"type\" (the component's class)");
        unknown();
        return;
    }
    const int typeNode = steps_.key(node, "type");
    std::string type;
    if (!readString(*keys[kType], typeNode, type)) {
        unknown();
        return;
    }
    const ClassInfo* cls = Registry::global().find(type);
    if (!cls) {
        if (!options_.allowUnknownClasses)
            problem(typeNode, "unknown component class " + inQuotes(type) + suggestion(type, Registry::global().classNames()));
        unknown();
        return;
    }
    if (!cls->create) {
        problem(typeNode, "class " + inQuotes(type) + " is abstract and cannot be added to an object");
        unknown();
        return;
    }
    Component* c = nullptr;
    try {
        c = &object.addComponent(*cls);
    } catch (const std::exception& e) {
        problem(typeNode, "class " + inQuotes(type) + " could not be created: " + e.what());
        unknown();
        return;
    }
    if (const Json* enabled = keys[kEnabled]) {
        if (enabled->is_boolean()) c->setEnabled(enabled->get<bool>());
        else problem(steps_.key(node, "enabled"), std::string("expected true or false, got ") + jsonTypeName(*enabled));
    }
    if (keys[kComponentId]) declareId(*keys[kComponentId], steps_.key(node, "id"), IdTarget{node, &object, c, true}, scope);
    componentPlaces_[c] = node;
    if (const Json* fields = keys[kFields]) {
        const int fieldsNode = steps_.key(node, "fields");
        if (!fields->is_object()) problem(fieldsNode, std::string("expected an object of field values, got ") + jsonTypeName(*fields));
        else {
            pending_.push_back(PendingFields{c, cls, fields, fieldsNode, &scope});
            fieldPlaces_[c].emplace_back(fieldsNode, fields);
        }
    }
}

void SceneBuilder::declareId(const Json& value, int node, IdTarget target, const IdScope& scope) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        problem(node, std::string("expected a non-empty id string, got ") + jsonTypeName(value));
        return;
    }
    const std::string& id = value.get_ref<const std::string&>();
    if (scope.prefix.empty()) {
        declareFullId(id, node, target);
        return;
    }
    if (id[0] == '$') {
        problem(node, "an id inside a prefab cannot start with \"$\" (that is how its parameters are written)");
        return;
    }
    std::string why;
    declareFullId(*scope.full(id, why), node, target);
}

void SceneBuilder::declareFullId(std::string id, int node, IdTarget target) {
    const std::string_view key = ownedIds_.emplace_back(std::move(id));
    const IdTarget* taken = ids_.declare(key, target);
    if (!taken) return;
    const SceneProblem first = sourceOf(taken->node).document->problemAt(steps_.text(taken->node), "");
    const bool sameFile = sourceOf(taken->node).document == sourceOf(node).document;
    problem(node, "duplicate id " + inQuotes(key) + " (first given to " + displayJsonPath(steps_.text(taken->node)) +
                      (sameFile ? " at line " + std::to_string(first.line) : " at " + placeOf(taken->node)) + ")");
}

void SceneBuilder::readFields(const PendingFields& p) {
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const int node = steps_.key(p.node, it.key());
        if (p.isOverride && it.key() == "enabled") {
            if (it.value().is_boolean()) p.component->setEnabled(it.value().get<bool>());
            else problem(node, std::string("expected true or false, got ") + jsonTypeName(it.value()));
            continue;
        }
        const FieldInfo* f = p.cls->field(it.key());
        if (!f || !f->ownerOf) {
            std::vector<std::string> names;
            for (const auto& fi : p.cls->fields) names.push_back(fi.name);
            keyProblem(node, p.cls->name + " has no field " + inQuotes(it.key()) + suggestion(it.key(), names));
            continue;
        }
        ids_.beginRead(p.scope);
        try {
            f->read(f->ownerOf(p.component), it.value(), ids_);
        } catch (const FieldError& e) {
            // The class that would have resolved this reference is already reported (or deliberately unknown).
            if (!ids_.missFromUnknownClass())
                problemAt(node, e.path(), ids_.miss().empty() ? e.message() : ids_.miss());
            continue;
        } catch (const std::exception& e) {
            problem(node, e.what());
            continue;
        }
        checkBindings(*f, it.value(), node);
        checkMessages(*f, *p.component, node);
    }
}

// A field the class sends messages to must name an object that receives each of them: a message nobody on the
// object receives is an error at the field's place, not a call that quietly does nothing at run time.
void SceneBuilder::checkMessages(const FieldInfo& f, Component& owner, int node) {
    if (f.messages.empty() || !f.messageTarget) return;
    GameObject* target = f.messageTarget(f.ownerOf(&owner));
    if (!target || ids_.hasUnknownClass(*target)) return;
    std::vector<std::string> offered;
    for (const auto& c : target->components())
        for (const OperationInfo& op : c->classInfo().operations) offered.push_back(op.name);
    for (const std::string& message : f.messages) {
        if (std::find(offered.begin(), offered.end(), message) != offered.end()) continue;
        problem(node, owner.classInfo().name + " sends " + inQuotes(message) + " to " + target->path() +
                          ", which has no component receiving it" + suggestion(message, offered));
    }
}

// Every authored binding (a PersistentCall, a list of them, or an event) must name an operation its target offers,
// with an argument that fits: a misspelt operation is an error at its place in the file, not a surprise at run time.
void SceneBuilder::checkBindings(const FieldInfo& f, const Json& value, int node) {
    const bool one = f.typeName == FieldCodec<PersistentCall>::typeName();
    const bool list = f.typeName == FieldCodec<std::vector<PersistentCall>>::typeName() || f.typeName == std::string("event");
    if (!one && !list) return;
    std::vector<PersistentCall> bindings;
    try {
        if (one) FieldCodec<PersistentCall>::read(value, bindings.emplace_back(), ids_);
        else FieldCodec<std::vector<PersistentCall>>::read(value, bindings, ids_);
    } catch (const std::exception&) {
        return;  // already reported by the field's own read
    }
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        GameObject* target = bindings[i].target.get();
        if (target && ids_.hasUnknownClass(*target)) continue;
        const std::string why = authoredBindingProblem(bindings[i]);
        if (why.empty()) continue;
        const int at = one ? node : steps_.index(node, i);
        const Json& authored = one ? value : value[i];
        if (authored.is_object() && authored.contains("operation"))
            keyProblem(steps_.key(at, "operation"), why);
        else
            problem(at, why);
    }
}

}  // namespace

SceneBuild buildScene(World& world, const SceneDocument& document, const SceneBuildOptions& options) {
    return SceneBuilder(world, document, options).run();
}

}  // namespace mg
