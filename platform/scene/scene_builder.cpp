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
#include <span>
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
// A component that uses a preset: the preset's component, then the values of this use that differ.
enum PresetUseKey { kPresetName, kPresetType, kPresetId, kPresetEnabled, kPresetFields };
constexpr std::array<std::string_view, 5> kPresetUseKeys = {"preset", "type", "id", "enabled", "fields"};
// A preset file.
enum PresetFileKey { kPresetComponent };
constexpr std::array<std::string_view, 1> kPresetFileKeys = {"component"};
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

// Key comparisons for the short keys of a scene, inline: the length and first letter rule out nearly every other
// key, and a loop over a few letters costs less than a call of memcmp.
bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// a < b as std::string orders keys (by unsigned letters, then length).
bool keyBefore(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    return a.size() < b.size();
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Asks for the objects after entry `i` of a list while entry `i` is being built. A large document does not stay
// in the cache, and an object's entries are two pointers away from the list: the one after next has its header
// fetched, the next one its entries, so neither waits for memory when its turn comes.
void prefetchAhead(const Json& list, std::size_t i) {
    if (i + 2 < list.size() && list[i + 2].is_object()) __builtin_prefetch(&list[i + 2].get_ref<const Json::object_t&>());
    if (i + 1 < list.size() && list[i + 1].is_object()) {
        const Json::object_t& next = list[i + 1].get_ref<const Json::object_t&>();
        const char* entries = reinterpret_cast<const char*>(next.data());
        for (std::size_t b = 0; b < next.size() * sizeof(Json::object_t::value_type); b += 64) __builtin_prefetch(entries + b);
    }
}

// Paths are kept as a chain of steps and only written out when a problem needs one, so that a scene that loads
// cleanly pays nothing for them.
// Each step belongs to one source file (0: the scene's own file; then the prefab files, one per instance); a
// source's document is the step chain's end.
class PathSteps {
public:
    static constexpr int kDocument = -1;
    // A key under a step, not yet recorded: it becomes a step only when a problem names it.
    struct Place {
        int parent;
        std::string_view key;
    };
    int at(Place p) { return key(p.parent, p.key); }
    void reserve(std::size_t steps) { steps_.reserve(steps); }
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

// The ids of a build by their full id: open addressing over indices into the list of declared ids, so that
// declaring one makes no allocation and a lookup touches two places in memory.
class IdTable {
public:
    struct Entry {
        std::string_view id;
        IdTarget target;
    };
    void reserve(std::size_t count) {
        entries_.reserve(count);
        rehash(slotsFor(count));
    }
    // The target already holding `id`, else null once `id` is added. `id` must outlive the table.
    const IdTarget* insert(std::string_view id, const IdTarget& target) {
        if (2 * (entries_.size() + 1) > slots_.size()) rehash(slotsFor(entries_.size() + 1));
        const std::size_t hash = std::hash<std::string_view>{}(id);
        for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
            Slot& slot = slots_[i];
            if (slot.entry == kEmpty) {
                slot = Slot{static_cast<std::uint32_t>(entries_.size()), static_cast<std::uint32_t>(hash)};
                entries_.push_back(Entry{id, target});
                return nullptr;
            }
            if (slot.hash == static_cast<std::uint32_t>(hash) && entries_[slot.entry].id == id) return &entries_[slot.entry].target;
        }
    }
    const IdTarget* find(std::string_view id) const {
        if (slots_.empty()) return nullptr;
        const std::size_t hash = std::hash<std::string_view>{}(id);
        for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.entry == kEmpty) return nullptr;
            if (slot.hash == static_cast<std::uint32_t>(hash) && entries_[slot.entry].id == id) return &entries_[slot.entry].target;
        }
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    static constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();
    struct Slot {
        std::uint32_t entry = kEmpty;
        std::uint32_t hash = 0;
    };
    std::size_t mask() const { return slots_.size() - 1; }
    static std::size_t slotsFor(std::size_t count) {
        std::size_t n = 16;
        while (n < 2 * count) n *= 2;
        return n;
    }
    void rehash(std::size_t count) {
        if (count <= slots_.size()) return;
        slots_.assign(count, Slot{});
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            const std::size_t hash = std::hash<std::string_view>{}(entries_[e].id);
            std::size_t i = hash & mask();
            while (slots_[i].entry != kEmpty) i = (i + 1) & mask();
            slots_[i] = Slot{static_cast<std::uint32_t>(e), static_cast<std::uint32_t>(hash)};
        }
    }
    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
};

// The ids of one file and how field references resolve against them. When a reference does not resolve, the
// reason is kept (it is more precise than the codec's own message), and whether a class the registry does not
// know is the cause (then the unknown class is the problem, not the reference).
class SceneIds : public FieldContext {
public:
    explicit SceneIds(std::size_t expected) { ids_.reserve(expected); }

    // The target already holding `id` when it is taken, else null. `id` must outlive this table.
    const IdTarget* declare(std::string_view id, const IdTarget& target) { return ids_.insert(id, target); }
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

    IdTable ids_;
    const IdScope* scope_ = nullptr;
    std::unordered_set<const GameObject*> withUnknownClasses_;
    std::string miss_;
    bool missFromUnknownClass_ = false;
};

std::string SceneIds::unknownId(std::string_view id, std::string_view full) const {
    // Inside an instance, only the instance's own ids are offered, written as they are written there.
    const std::string prefix = scope_ && !scope_->prefix.empty() ? scope_->prefix + "." : std::string();
    std::vector<std::string> known;
    known.reserve(ids_.entries().size());
    for (const auto& [k, v] : ids_.entries())
        if (k.substr(0, prefix.size()) == prefix) known.emplace_back(k.substr(prefix.size()));
    std::sort(known.begin(), known.end());
    std::string message = "no object or component has id " + inQuotes(id);
    if (full != id) message += " (" + inQuotes(full) + " in this instance)";
    if (!prefix.empty() && (id.empty() || id[0] != '$'))
        message += "; a reference to an object outside the prefab is one of its parameters (\"$name\")";
    return message + suggestion(id, known);
}

const IdTarget* SceneIds::lookUp(std::string_view id) {
    // In the scene's own scope an id is written as it is kept: found without making a string.
    if (!scope_ || (scope_->prefix.empty() && !(!id.empty() && id[0] == '$' && scope_->outer)))
        if (const IdTarget* found = ids_.find(id)) return found;
    std::string why;
    const std::optional<std::string> full = scope_ ? scope_->full(id, why) : std::string(id);
    if (!full) {
        unresolved(why);
        return nullptr;
    }
    const IdTarget* found = ids_.find(*full);
    if (!found) {
        // A parameter that names nothing is reported once, at the instance that gives it.
        if (!id.empty() && id[0] == '$' && scope_ && scope_->outer) unresolved("a parameter names no object", true);
        else unresolved(unknownId(id, *full));
        return nullptr;
    }
    return found;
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

// Where built objects and components were written, for the game's checks: appended as the build goes, sorted
// only when a check reports a problem, so that a clean build pays one push per entry.
template <class Key, class Value>
class PlaceTable {
public:
    using Entry = std::pair<const Key*, Value>;
    void reserve(std::size_t count) { entries_.reserve(count); }
    void add(const Key* key, Value value) {
        entries_.emplace_back(key, value);
        sorted_ = false;
    }
    // The places of `key`, in the order they were added.
    std::span<const Entry> of(const Key* key) {
        const auto byKey = [](const Entry& a, const Entry& b) { return std::less<const Key*>{}(a.first, b.first); };
        if (!sorted_) {
            std::stable_sort(entries_.begin(), entries_.end(), byKey);
            sorted_ = true;
        }
        const auto [from, to] = std::equal_range(entries_.begin(), entries_.end(), Entry{key, Value{}}, byKey);
        return {from, to};
    }

private:
    std::vector<Entry> entries_;
    bool sorted_ = true;
};

// Field values read once every object of the scene exists: an override's, and each field that holds references.
// A binding (PersistentCall), a list of them or an event: checked against its target once every object exists.
bool holdsBindings(const FieldInfo& f) {
    const FieldType& binding = fieldTypeOf<PersistentCall>();
    return f.type == &binding || (f.type->kind == FieldKind::List && f.type->element == &binding);
}

struct PendingFields {
    Component* component;
    const ClassInfo* cls;
    const Json* fields;
    int node;
    const IdScope* scope;
    bool isOverride = false;  // an override's entries: "enabled" is the component's flag, the rest are fields
    // One field of `fields` only (with its key and value), when set.
    const FieldInfo* only = nullptr;
    const std::string* key = nullptr;
    const Json* value = nullptr;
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
        // About what a scene of plain objects with a component or two each records.
        const std::size_t objects = document.objectCount();
        steps_.reserve(objects * 6);
        objectPlaces_.reserve(objects);
        componentPlaces_.reserve(objects * 2);
        fieldPlaces_.reserve(objects);
        pending_.reserve(objects);
    }

    SceneBuild run();

private:
    const SourceFile& sourceOf(int node) const { return sources_[static_cast<std::size_t>(steps_.source(node))]; }
    using Place = PathSteps::Place;
    void problem(int node, std::string message) { problemAt(node, "", std::move(message)); }
    void problem(Place place, std::string message) { problem(steps_.at(place), std::move(message)); }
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
    // With `diverted`, a key `divert` stops the pass (nothing reported) and sets *diverted.
    KeyValues<N> collectKeys(const Json& j, int node, const std::array<std::string_view, N>& known, const char* what,
                             std::string_view divert = {}, bool* diverted = nullptr);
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
    void buildPresetComponent(const Json& j, int node, GameObject& object, const IdScope& scope);
    // Makes a prefab or preset file a source of this build, used at `useNode` (`label` names the use in its
    // problems) and returns its document's node; kUnusablePart when its text has problems (reported once per file).
    static constexpr int kUnusablePart = -3;
    int openPartFile(const std::shared_ptr<const SceneDocument>& part, const std::string& label, int useNode, int nameNode,
                     const std::string& what);
    // The preset file's component entry, or null (with the problem reported) when it cannot be used.
    const Json* presetComponent(const std::string& name, int nameNode, int useNode, int& componentNode);
    void declareId(const Json& value, Place place, IdTarget target, const IdScope& scope);
    // `id` must outlive the build (a string of a document, or one kept in ownedIds_).
    void declareFullId(std::string_view id, Place place, IdTarget target);
    bool readString(const Json& j, Place place, std::string& out);
    bool readString(const Json& j, int node, std::string& out);
    template <class T>
    bool readPoseValue(const Json& j, Place place, T& out);
    // With `deferReferences`, fields that hold references wait in pending_ and the others are read now.
    void readFields(const PendingFields& p, bool deferReferences = false);
    void readField(const PendingFields& p, const FieldInfo& f, const std::string& key, const Json& value);
    bool readsNow(const PendingFields& p, const FieldInfo& f, const Json& value);
    const std::vector<const FieldInfo*>& fieldsByName(const ClassInfo& cls);
    void checkBindings(const FieldInfo& f, const Json& value, Place place);
    void checkMessages(const FieldInfo& f, Component& owner, Place place);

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
    PlaceTable<GameObject, std::pair<int, const Json*>> objectPlaces_;
    PlaceTable<Component, std::pair<int, const Json*>> fieldPlaces_;  // a component's fields, then its overrides
    PlaceTable<Component, int> componentPlaces_;
    std::unordered_map<const ClassInfo*, std::vector<const FieldInfo*>> fieldsByName_;
    std::unordered_map<const GameObject*, std::string> instanceRoots_;
    friend class BuiltSceneChecks;
};

// What the game's checks see of a build that had no problems.
class BuiltSceneChecks final : public SceneCheckContext {
public:
    explicit BuiltSceneChecks(SceneBuilder& b) : b_(b) {}
    const std::vector<GameObject*>& roots() const override { return b_.sceneRoots_; }
    void problem(const GameObject& at, std::string message, bool atActive) override {
        const auto places = b_.objectPlaces_.of(&at);
        if (places.empty()) return b_.problems_.push_back(SceneProblem{b_.doc_.file(), 0, 0, at.path(), std::move(message)});
        const auto [node, json] = places.front().second;
        if (atActive && json && json->contains("active")) b_.problem(b_.steps_.key(node, "active"), std::move(message));
        else b_.problem(node, std::move(message));
    }
    void problem(const Component& at, std::string_view field, std::string message, std::string_view subPath) override {
        const auto fieldPlaces = b_.fieldPlaces_.of(&at);
        for (auto p = fieldPlaces.rbegin(); p != fieldPlaces.rend(); ++p) {
            const auto [node, fields] = p->second;
            if (auto key = fields->find(field); key != fields->end())
                return b_.problemAt(b_.steps_.key(node, key.key()), std::string(subPath), std::move(message));
        }
        if (const auto places = b_.componentPlaces_.of(&at); !places.empty()) return b_.problem(places.front().second, std::move(message));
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
                                       const char* what, std::string_view divert, bool* diverted) {
    KeyValues<N> values{};
    std::vector<const std::string*> unknown;
    // The object's entries directly: nlohmann's iterators pay a switch on the value's type at every step.
    for (const auto& [key, value] : j.get_ref<const Json::object_t&>()) {
        std::size_t k = 0;
        while (k < N && !sameKey(known[k], key)) ++k;
        if (k < N) {
            values[k] = &value;
            continue;
        }
        if (diverted && sameKey(divert, key)) {
            *diverted = true;
            return values;
        }
        unknown.push_back(&key);
    }
    if (!unknown.empty()) {
        const std::vector<std::string> names(known.begin(), known.end());
        for (const std::string* key : unknown)
            keyProblem(steps_.key(node, *key), "unknown key " + inQuotes(*key) + " in " + what + suggestion(*key, names));
    }
    return values;
}

bool SceneBuilder::readString(const Json& j, Place place, std::string& out) {
    if (!j.is_string()) {
        problem(place, std::string("expected a string, got ") + jsonTypeName(j));
        return false;
    }
    out = j.get_ref<const std::string&>();
    return true;
}

bool SceneBuilder::readString(const Json& j, int node, std::string& out) {
    if (!j.is_string()) {
        problem(node, std::string("expected a string, got ") + jsonTypeName(j));
        return false;
    }
    out = j.get_ref<const std::string&>();
    return true;
}

template <class T>
bool SceneBuilder::readPoseValue(const Json& j, Place place, T& out) {
    NoReferences none;
    try {
        readValue(j, out, none);
    } catch (const FieldError& e) {
        problemAt(steps_.at(place), e.path(), e.message());
        return false;
    }
    for (int i = 0; i < T::length(); ++i)
        if (!std::isfinite(out[i])) {
            problem(place, "expected finite numbers");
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
        const Place node{PathSteps::kDocument, "scene"};
        std::string name;
        if (readString(*keys[kScene], node, name) && name != doc_.sceneName())
            problem(node, "the file names the scene " + inQuotes(name) + " but it is loaded as " + inQuotes(doc_.sceneName()));
    }
    if (const Json* objects = keys[kObjects]) {
        const int node = steps_.key(PathSteps::kDocument, "objects");
        if (!objects->is_array()) {
            problem(node, std::string("expected a list of scene objects, got ") + jsonTypeName(*objects));
        } else {
            for (std::size_t i = 0; i < objects->size(); ++i) {
                prefetchAhead(*objects, i);
                if (GameObject* o = buildObject((*objects)[i], steps_.index(node, i), nullptr, 0, scopes_.front()))
                    sceneRoots_.push_back(o);
            }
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
        if (readString(*tag, {node, "tag"}, text)) o.setTag(std::move(text));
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
    if (position) readPoseValue(*position, {node, "position"}, pose.position);
    if (rotation) readPoseValue(*rotation, {node, "rotation"}, pose.rotation);
    if (scale) readPoseValue(*scale, {node, "scale"}, pose.scale);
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
    bool isInstance = false;
    const auto keys = collectKeys(j, node, kObjectKeys, "a scene object", "prefab", &isInstance);
    if (isInstance) return buildInstance(j, node, parent, depth, scope);
    std::string name = "GameObject";
    if (!keys[kName]) problem(node, "missing key \"name\" (the object's name)");
    else readString(*keys[kName], {node, "name"}, name);

    GameObject& o = parent ? world_.createObject(std::move(name), parent) : world_.createStagedRoot(std::move(name));
    if (!parent) createdRoots_.push_back(&o);
    objectPlaces_.add(&o, {node, &j});
    if (keys[kId]) declareId(*keys[kId], {node, "id"}, IdTarget{node, &o, nullptr, false}, scope);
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
            for (std::size_t i = 0; i < children->size(); ++i) {
                prefetchAhead(*children, i);
                buildObject((*children)[i], steps_.index(list, i), &o, depth + 1, scope);
            }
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
    const int prefabNode = steps_.key(node, "prefab");  // an instance is rare: its steps are recorded at once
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
    const int prefabDoc = openPartFile(prefab, label, node, prefabNode, "prefab " + inQuotes(prefabName));
    if (prefabDoc == kUnusablePart) return nullptr;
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
    if (root && inner.rootId.empty()) declareFullId(ownedIds_.emplace_back(*fullId), {node, "id"}, IdTarget{idNode, root, nullptr, false});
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
        if (readString(*name, {node, "name"}, text)) root->setName(std::move(text));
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
        if (readString(*name, {node, "name"}, text)) target.setName(std::move(text));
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
                fieldPlaces_.add(c, {cNode, &it.value()});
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
    bool usesPreset = false;
    const auto keys = collectKeys(j, node, kComponentKeys, "a component", "preset", &usesPreset);
    if (usesPreset) return buildPresetComponent(j, node, object, scope);
    auto unknown = [&] {
        ids_.noteUnknownClassOn(object);
        if (keys[kComponentId])
            declareId(*keys[kComponentId], {node, "id"}, IdTarget{node, &object, nullptr, true}, scope);
    };
    if (!keys[kType]) {
        problem(node, "missing key \"type\" (the component's class)");
        unknown();
        return;
    }
    const Place typeNode{node, "type"};
    if (!keys[kType]->is_string()) {
        problem(typeNode, std::string("expected a string, got ") + jsonTypeName(*keys[kType]));
        unknown();
        return;
    }
    const std::string& type = keys[kType]->get_ref<const std::string&>();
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
        else problem(Place{node, "enabled"}, std::string("expected true or false, got ") + jsonTypeName(*enabled));
    }
    if (keys[kComponentId]) declareId(*keys[kComponentId], {node, "id"}, IdTarget{node, &object, c, true}, scope);
    componentPlaces_.add(c, node);
    if (const Json* fields = keys[kFields]) {
        const int fieldsNode = steps_.key(node, "fields");
        if (!fields->is_object()) problem(fieldsNode, std::string("expected an object of field values, got ") + jsonTypeName(*fields));
        else {
            // Values are read while the component's entry is at hand; references wait for every id.
            readFields(PendingFields{c, cls, fields, fieldsNode, &scope}, true);
            fieldPlaces_.add(c, {fieldsNode, fields});
        }
    }
}

int SceneBuilder::openPartFile(const std::shared_ptr<const SceneDocument>& part, const std::string& label, int useNode,
                               int nameNode, const std::string& what) {
    prefabDocuments_.push_back(part);
    const SourceFile& outerSource = sourceOf(useNode);
    const std::string chain = " (in " + label + " at " + placeOf(useNode) +
                              (outerSource.note.empty() ? ")" : ", " + outerSource.note.substr(2));
    sources_.push_back(SourceFile{part.get(), chain});
    const int doc = steps_.documentOf(static_cast<int>(sources_.size() - 1));
    if (part->problems().empty() && part->json()) return doc;
    if (std::find(reportedDocuments_.begin(), reportedDocuments_.end(), part.get()) == reportedDocuments_.end()) {
        reportedDocuments_.push_back(part.get());
        for (SceneProblem p : part->problems()) {
            p.message += chain;
            problems_.push_back(std::move(p));
        }
    }
    problem(nameNode, what + " (" + part->file() + ") cannot be used: its file has problems");
    return kUnusablePart;
}

// A component entry with a "preset" key: the preset file's component is built first (its problems placed in the
// preset's file, naming this use), then this entry's own "enabled" and "fields" are applied over it, so they win.
// References in either resolve in the scope of the use.
void SceneBuilder::buildPresetComponent(const Json& j, int node, GameObject& object, const IdScope& scope) {
    const auto keys = collectKeys(j, node, kPresetUseKeys, "a component that uses a preset");
    const int nameNode = steps_.key(node, "preset");
    std::string name;
    int componentNode = PathSteps::kDocument;
    const Json* preset = readString(*keys[kPresetName], nameNode, name) ? presetComponent(name, nameNode, node, componentNode)
                                                                       : nullptr;
    const std::size_t before = object.components().size();
    if (preset) buildComponent(*preset, componentNode, object, scope);
    Component* c = object.components().size() > before ? object.components().back().get() : nullptr;

    if (c && keys[kPresetType]) {
        std::string type;
        if (readString(*keys[kPresetType], {node, "type"}, type) && type != c->className())
            problem(Place{node, "type"}, "preset " + inQuotes(name) + " is a " + c->className() + " component, not " + inQuotes(type));
    }
    if (keys[kPresetId]) declareId(*keys[kPresetId], {node, "id"}, IdTarget{node, &object, c, true}, scope);
    if (!c) {
        // Nothing to give values to: the preset is missing, broken or of a class left out.
        ids_.noteUnknownClassOn(object);
        return;
    }
    componentPlaces_.add(c, node);
    if (const Json* enabled = keys[kPresetEnabled]) {
        if (enabled->is_boolean()) c->setEnabled(enabled->get<bool>());
        else problem(Place{node, "enabled"}, std::string("expected true or false, got ") + jsonTypeName(*enabled));
    }
    if (const Json* fields = keys[kPresetFields]) {
        const int fieldsNode = steps_.key(node, "fields");
        if (!fields->is_object()) {
            problem(fieldsNode, std::string("expected an object of field values, got ") + jsonTypeName(*fields));
        } else {
            // Read once every object exists, after the preset's own references (which may wait for objects further
            // on), so that a value the use gives is never overwritten by the preset's.
            pending_.push_back(PendingFields{c, &c->classInfo(), fields, fieldsNode, &scope});
            fieldPlaces_.add(c, {fieldsNode, fields});
        }
    }
}

const Json* SceneBuilder::presetComponent(const std::string& name, int nameNode, int useNode, int& componentNode) {
    std::shared_ptr<const SceneDocument> preset = options_.prefabs ? options_.prefabs->prefab(name) : nullptr;
    if (!preset) {
        problem(nameNode, "no preset named " + inQuotes(name) +
                              (options_.prefabs ? suggestion(name, options_.prefabs->prefabNames())
                                                : std::string(" (this build has no prefab library)")));
        return nullptr;
    }
    const int doc = openPartFile(preset, "the use of preset " + inQuotes(name), useNode, nameNode, "preset " + inQuotes(name));
    if (doc == kUnusablePart) return nullptr;
    const Json& file = *preset->json();
    if (!file.is_object()) {
        problem(doc, std::string("a preset file holds one object {\"component\": {...}}, got ") + jsonTypeName(file));
        return nullptr;
    }
    const auto fileKeys = collectKeys(file, doc, kPresetFileKeys, "a preset file");
    const Json* component = fileKeys[kPresetComponent];
    if (!component) {
        problem(doc, "missing key \"component\" (the preset's component)");
        return nullptr;
    }
    componentNode = steps_.key(doc, "component");
    if (!component->is_object()) {
        problem(componentNode, std::string("expected a component {\"type\": ...}, got ") + jsonTypeName(*component));
        return nullptr;
    }
    // A preset is one component: its id belongs to each use, and presets do not stack.
    bool refused = false;
    for (const char* key : {"id", "preset"})
        if (component->contains(key)) {
            keyProblem(steps_.key(componentNode, key), std::string("a preset's component has no ") +
                                                           (key[0] == 'i' ? "id (give it where the preset is used)"
                                                                          : "preset of its own (presets do not stack)"));
            refused = true;
        }
    return refused ? nullptr : component;
}

void SceneBuilder::declareId(const Json& value, Place place, IdTarget target, const IdScope& scope) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        problem(place, std::string("expected a non-empty id string, got ") + jsonTypeName(value));
        return;
    }
    const std::string& id = value.get_ref<const std::string&>();
    if (scope.prefix.empty()) {
        declareFullId(id, place, target);  // the scene's own ids are kept as views of its document
        return;
    }
    if (id[0] == '$') {
        problem(place, "an id inside a prefab cannot start with \"$\" (that is how its parameters are written)");
        return;
    }
    std::string why;
    declareFullId(ownedIds_.emplace_back(*scope.full(id, why)), place, target);
}

void SceneBuilder::declareFullId(std::string_view key, Place place, IdTarget target) {
    const IdTarget* taken = ids_.declare(key, target);
    if (!taken) return;
    const SceneProblem first = sourceOf(taken->node).document->problemAt(steps_.text(taken->node), "");
    const bool sameFile = sourceOf(taken->node).document == sourceOf(place.parent).document;
    problem(place, "duplicate id " + inQuotes(key) + " (first given to " + displayJsonPath(steps_.text(taken->node)) +
                      (sameFile ? " at line " + std::to_string(first.line) : " at " + placeOf(taken->node)) + ")");
}

const std::vector<const FieldInfo*>& SceneBuilder::fieldsByName(const ClassInfo& cls) {
    auto [it, fresh] = fieldsByName_.try_emplace(&cls);
    if (fresh) {
        for (const FieldInfo& f : cls.fields) it->second.push_back(&f);
        std::stable_sort(it->second.begin(), it->second.end(),
                         [](const FieldInfo* a, const FieldInfo* b) { return a->name < b->name; });
    }
    return it->second;
}

void SceneBuilder::readFields(const PendingFields& p, bool deferReferences) {
    if (p.only) return readField(p, *p.only, *p.key, *p.value);
    // The keys of a JSON object come in sorted order: one walk along the class's fields sorted the same way finds
    // each key's field.
    const std::vector<const FieldInfo*>& byName = fieldsByName(*p.cls);
    std::size_t next = 0;
    for (const auto& [key, value] : p.fields->get_ref<const Json::object_t&>()) {
        if (p.isOverride && key == "enabled") {
            if (value.is_boolean()) p.component->setEnabled(value.get<bool>());
            else problem(Place{p.node, key}, std::string("expected true or false, got ") + jsonTypeName(value));
            continue;
        }
        while (next < byName.size() && keyBefore(byName[next]->name, key)) ++next;
        const FieldInfo* f = next < byName.size() && sameKey(byName[next]->name, key) ? byName[next] : nullptr;
        if (!f || !f->ownerOf) {
            std::vector<std::string> names;
            for (const auto& fi : p.cls->fields) names.push_back(fi.name);
            keyProblem(steps_.key(p.node, key), p.cls->name + " has no field " + inQuotes(key) + suggestion(key, names));
            continue;
        }
        if (deferReferences && f->isReference && !(f->messages.empty() && !holdsBindings(*f) && readsNow(p, *f, value))) {
            PendingFields later = p;
            later.only = f;
            later.key = &key;
            later.value = &value;
            pending_.push_back(later);
            continue;
        }
        readField(p, *f, key, value);
    }
}

// Whether a field naming no messages and no bindings was read now: its references name objects and components
// already built. Any other outcome (an id further on, a value that does not fit) waits for the reading that
// reports it, once every object exists; the same ids resolve the same way then.
bool SceneBuilder::readsNow(const PendingFields& p, const FieldInfo& f, const Json& value) {
    ids_.beginRead(p.scope);
    try {
        mg::readField(f, f.ownerOf(p.component), value, ids_);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SceneBuilder::readField(const PendingFields& p, const FieldInfo& f, const std::string& key, const Json& value) {
    const Place place{p.node, key};
    ids_.beginRead(p.scope);
    try {
        mg::readField(f, f.ownerOf(p.component), value, ids_);
    } catch (const FieldError& e) {
        // The class that would have resolved this reference is already reported (or deliberately unknown).
        if (!ids_.missFromUnknownClass()) problemAt(steps_.at(place), e.path(), ids_.miss().empty() ? e.message() : ids_.miss());
        return;
    } catch (const std::exception& e) {
        problem(place, e.what());
        return;
    }
    checkBindings(f, value, place);
    checkMessages(f, *p.component, place);
}

// A field the class sends messages to must name an object that receives each of them: a message nobody on the
// object receives is an error at the field's place, not a call that quietly does nothing at run time.
void SceneBuilder::checkMessages(const FieldInfo& f, Component& owner, Place place) {
    if (f.messages.empty() || !f.messageTarget) return;
    GameObject* target = f.messageTarget(f.ownerOf(&owner));
    if (!target || ids_.hasUnknownClass(*target)) return;
    std::vector<std::string> offered;
    for (const auto& c : target->components())
        for (const OperationInfo& op : c->classInfo().operations) offered.push_back(op.name);
    for (const std::string& message : f.messages) {
        if (std::find(offered.begin(), offered.end(), message) != offered.end()) continue;
        problem(place, owner.classInfo().name + " sends " + inQuotes(message) + " to " + target->path() +
                          ", which has no component receiving it" + suggestion(message, offered));
    }
}

// Every authored binding (a PersistentCall, a list of them, or an event) must name an operation its target offers,
// with an argument that fits: a misspelt operation is an error at its place in the file, not a surprise at run time.
void SceneBuilder::checkBindings(const FieldInfo& f, const Json& value, Place place) {
    if (!holdsBindings(f)) return;
    const bool one = f.type == &fieldTypeOf<PersistentCall>();
    std::vector<PersistentCall> bindings;
    try {
        if (one) readValue(value, bindings.emplace_back(), ids_);
        else readValue(value, bindings, ids_);
    } catch (const std::exception&) {
        return;  // already reported by the field's own read
    }
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        GameObject* target = bindings[i].target.get();
        if (target && ids_.hasUnknownClass(*target)) continue;
        const std::string why = authoredBindingProblem(bindings[i]);
        if (why.empty()) continue;
        const int at = one ? steps_.at(place) : steps_.index(steps_.at(place), i);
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
