#include "platform/scene/scene_builder.h"

#include "platform/scene/json_path.h"
#include "platform/core/binding.h"
#include "platform/scene/scene_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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

template <std::size_t N>
using KeyValues = std::array<const Json*, N>;

std::string suggestion(std::string_view name, const std::vector<std::string>& candidates) {
    const std::string near = nearestName(name, candidates);
    return near.empty() ? std::string() : " (did you mean \"" + near + "\"?)";
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Pose values hold no references.
class NoReferences : public FieldContext {
public:
    GameObject* objectById(std::string_view) override { return nullptr; }
    Component* componentById(std::string_view, const ClassInfo&) override { return nullptr; }
    std::string idOf(const GameObject*) override { return {}; }
    std::string idOf(const Component*) override { return {}; }
};

// Paths are kept as a chain of steps and only written out when a problem needs one, so that a scene that loads
// cleanly pays nothing for them.
class PathSteps {
public:
    static constexpr int kDocument = -1;
    int key(int parent, std::string_view key) {
        steps_.push_back(Step{parent, key, -1});
        return static_cast<int>(steps_.size() - 1);
    }
    int index(int parent, std::size_t index) {
        steps_.push_back(Step{parent, {}, static_cast<std::int64_t>(index)});
        return static_cast<int>(steps_.size() - 1);
    }
    std::string text(int node) const {
        std::vector<int> chain;
        for (int n = node; n != kDocument; n = steps_[static_cast<std::size_t>(n)].parent) chain.push_back(n);
        std::string out;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const Step& s = steps_[static_cast<std::size_t>(*it)];
            if (s.index >= 0) appendJsonIndex(out, static_cast<std::size_t>(s.index));
            else appendJsonKey(out, s.key);
        }
        return out;
    }

private:
    struct Step {
        int parent;
        std::string_view key;  // points into the document or at a literal; both outlive the build
        std::int64_t index;
    };
    std::vector<Step> steps_;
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

    void beginRead() {
        miss_.clear();
        missFromUnknownClass_ = false;
    }
    const std::string& miss() const { return miss_; }
    bool missFromUnknownClass() const { return missFromUnknownClass_; }

    GameObject* objectById(std::string_view id) override;
    Component* componentById(std::string_view id, const ClassInfo& wanted) override;
    std::string idOf(const GameObject*) override { return {}; }
    std::string idOf(const Component*) override { return {}; }

private:
    void unresolved(std::string why, bool fromUnknownClass = false) {
        if (miss_.empty()) miss_ = std::move(why);
        missFromUnknownClass_ = missFromUnknownClass_ || fromUnknownClass;
    }
    std::string unknownId(std::string_view id) const;

    std::unordered_map<std::string_view, IdTarget> ids_;
    std::unordered_set<const GameObject*> withUnknownClasses_;
    std::string miss_;
    bool missFromUnknownClass_ = false;
};

std::string SceneIds::unknownId(std::string_view id) const {
    std::vector<std::string> known;
    known.reserve(ids_.size());
    for (const auto& [k, v] : ids_) known.emplace_back(k);
    std::sort(known.begin(), known.end());
    return "no object or component has id " + inQuotes(id) + suggestion(id, known);
}

GameObject* SceneIds::objectById(std::string_view id) {
    auto it = ids_.find(id);
    if (it == ids_.end()) {
        unresolved(unknownId(id));
        return nullptr;
    }
    if (it->second.isComponent) {
        unresolved(inQuotes(id) + " is the id of a component; this field takes an object", !it->second.component);
        return nullptr;
    }
    return it->second.object;
}

Component* SceneIds::componentById(std::string_view id, const ClassInfo& wanted) {
    auto it = ids_.find(id);
    if (it == ids_.end()) {
        unresolved(unknownId(id));
        return nullptr;
    }
    const IdTarget& t = it->second;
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
};

class SceneBuilder {
public:
    SceneBuilder(World& world, const SceneDocument& document, const SceneBuildOptions& options)
        : world_(world), doc_(document), options_(options), ids_(document.objectCount() * 2) {}

    SceneBuild run();

private:
    void problem(int node, std::string message) { problemAt(steps_.text(node), std::move(message)); }
    void problemAt(std::string path, std::string message) {
        problems_.push_back(doc_.problemAt(std::move(path), std::move(message)));
    }
    void keyProblem(int node, std::string message) {
        problems_.push_back(doc_.problemAtKey(steps_.text(node), std::move(message)));
    }
    // One pass over the entries of `j`: known keys are collected, unknown ones are problems.
    template <std::size_t N>
    KeyValues<N> collectKeys(const Json& j, int node, const std::array<std::string_view, N>& known, const char* what);
    void buildRoot(const Json& root);
    GameObject* buildObject(const Json& j, int node, GameObject* parent, int depth);
    void buildComponent(const Json& j, int node, GameObject& object);
    void declareId(const Json& value, int node, IdTarget target);
    bool readString(const Json& j, int node, std::string& out);
    template <class T>
    bool readPoseValue(const Json& j, int node, T& out);
    void readFields(const PendingFields& p);
    void checkBindings(const FieldInfo& f, const Json& value, int node);

    World& world_;
    const SceneDocument& doc_;
    SceneBuildOptions options_;
    PathSteps steps_;
    std::vector<SceneProblem> problems_;
    std::vector<GameObject*> createdRoots_;  // every staged root made, for discarding on failure
    std::vector<GameObject*> sceneRoots_;
    GameObject* templatesRoot_ = nullptr;
    std::vector<SceneTemplates::Entry> templates_;
    SceneIds ids_;
    std::vector<PendingFields> pending_;
};

SceneBuild SceneBuilder::run() {
    problems_ = doc_.problems();
    if (const Json* root = doc_.json()) buildRoot(*root);
    for (const auto& p : pending_) readFields(p);

    SceneBuild out;
    if (!problems_.empty()) {
        for (GameObject* r : createdRoots_) world_.discardStaged(*r);
        std::stable_sort(problems_.begin(), problems_.end(), [](const SceneProblem& a, const SceneProblem& b) {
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
        problemAt(steps_.text(node) + e.path(), e.message());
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
                if (GameObject* o = buildObject((*objects)[i], steps_.index(node, i), nullptr, 0)) sceneRoots_.push_back(o);
        }
    }
    if (const Json* templates = keys[kTemplates]) {
        const int node = steps_.key(PathSteps::kDocument, "templates");
        if (!templates->is_array()) {
            problem(node, std::string("expected a list of template objects, got ") + jsonTypeName(*templates));
        } else if (!templates->empty()) {
            templatesRoot_ = &world_.createStagedRoot("Templates");
            templatesRoot_->setActive(false);  // never activated: templates run no hook
            createdRoots_.push_back(templatesRoot_);
            for (std::size_t i = 0; i < templates->size(); ++i) {
                const Json& t = (*templates)[i];
                GameObject* o = buildObject(t, steps_.index(node, i), templatesRoot_, 1);
                if (!o) continue;
                std::string id;
                if (auto idIt = t.find("id"); idIt != t.end() && idIt->is_string()) id = idIt->get<std::string>();
                templates_.push_back(SceneTemplates::Entry{id, o->name(), ObjectRef(o)});
            }
        }
    }
}

GameObject* SceneBuilder::buildObject(const Json& j, int node, GameObject* parent, int depth) {
    if (!j.is_object()) {
        problem(node, std::string("expected a scene object {\"name\": ...}, got ") + jsonTypeName(j));
        return nullptr;
    }
    const auto keys = collectKeys(j, node, kObjectKeys, "a scene object");
    std::string name = "GameObject";
    if (!keys[kName]) problem(node, "missing key \"name\" (the object's name)");
    else readString(*keys[kName], steps_.key(node, "name"), name);

    GameObject& o = parent ? world_.createObject(name, parent) : world_.createStagedRoot(name);
    if (!parent) createdRoots_.push_back(&o);
    if (keys[kId]) declareId(*keys[kId], steps_.key(node, "id"), IdTarget{node, &o, nullptr, false});
    if (const Json* tag = keys[kTag]) {
        std::string text;
        if (readString(*tag, steps_.key(node, "tag"), text)) o.setTag(std::move(text));
    }
    if (const Json* layer = keys[kLayer]) {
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
    Pose pose;
    if (keys[kPosition]) readPoseValue(*keys[kPosition], steps_.key(node, "position"), pose.position);
    if (keys[kRotation]) readPoseValue(*keys[kRotation], steps_.key(node, "rotation"), pose.rotation);
    if (keys[kScale]) readPoseValue(*keys[kScale], steps_.key(node, "scale"), pose.scale);
    o.setLocalPose(pose);

    if (const Json* components = keys[kComponents]) {
        const int list = steps_.key(node, "components");
        if (!components->is_array()) problem(list, std::string("expected a list of components, got ") + jsonTypeName(*components));
        else
            for (std::size_t i = 0; i < components->size(); ++i) buildComponent((*components)[i], steps_.index(list, i), o);
    }
    if (const Json* children = keys[kChildren]) {
        const int list = steps_.key(node, "children");
        if (!children->is_array())
            problem(list, std::string("expected a list of scene objects, got ") + jsonTypeName(*children));
        else if (!children->empty() && depth + 1 >= kMaxSceneDepth)
            problem(list, "objects are nested deeper than " + std::to_string(kMaxSceneDepth) + " levels");
        else
            for (std::size_t i = 0; i < children->size(); ++i) buildObject((*children)[i], steps_.index(list, i), &o, depth + 1);
    }
    // Last, so the subtree is complete; a staged object runs no hook either way.
    if (const Json* active = keys[kActive]) {
        if (active->is_boolean()) o.setActive(active->get<bool>());
        else problem(steps_.key(node, "active"), std::string("expected true or false, got ") + jsonTypeName(*active));
    }
    return &o;
}

void SceneBuilder::buildComponent(const Json& j, int node, GameObject& object) {
    if (!j.is_object()) {
        problem(node, std::string("expected a component {\"type\": ...}, got ") + jsonTypeName(j));
        return;
    }
    const auto keys = collectKeys(j, node, kComponentKeys, "a component");
    auto unknown = [&] {
        ids_.noteUnknownClassOn(object);
        if (keys[kComponentId]) declareId(*keys[kComponentId], steps_.key(node, "id"), IdTarget{node, &object, nullptr, true});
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
    if (keys[kComponentId]) declareId(*keys[kComponentId], steps_.key(node, "id"), IdTarget{node, &object, c, true});
    if (const Json* fields = keys[kFields]) {
        const int fieldsNode = steps_.key(node, "fields");
        if (!fields->is_object()) problem(fieldsNode, std::string("expected an object of field values, got ") + jsonTypeName(*fields));
        else pending_.push_back(PendingFields{c, cls, fields, fieldsNode});
    }
}

void SceneBuilder::declareId(const Json& value, int node, IdTarget target) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        problem(node, std::string("expected a non-empty id string, got ") + jsonTypeName(value));
        return;
    }
    const std::string& id = value.get_ref<const std::string&>();
    const IdTarget* taken = ids_.declare(id, target);
    if (!taken) return;
    const std::string firstPath = steps_.text(taken->node);
    const SceneProblem first = doc_.problemAt(firstPath, "");
    problem(node, "duplicate id " + inQuotes(id) + " (first given to " + displayJsonPath(firstPath) + " at line " +
                      std::to_string(first.line) + ")");
}

void SceneBuilder::readFields(const PendingFields& p) {
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const int node = steps_.key(p.node, it.key());
        const FieldInfo* f = p.cls->field(it.key());
        if (!f || !f->ownerOf) {
            std::vector<std::string> names;
            for (const auto& fi : p.cls->fields) names.push_back(fi.name);
            keyProblem(node, p.cls->name + " has no field " + inQuotes(it.key()) + suggestion(it.key(), names));
            continue;
        }
        ids_.beginRead();
        try {
            f->read(f->ownerOf(p.component), it.value(), ids_);
        } catch (const FieldError& e) {
            // The class that would have resolved this reference is already reported (or deliberately unknown).
            if (!ids_.missFromUnknownClass())
                problemAt(steps_.text(node) + e.path(), ids_.miss().empty() ? e.message() : ids_.miss());
            continue;
        } catch (const std::exception& e) {
            problem(node, e.what());
            continue;
        }
        checkBindings(*f, it.value(), node);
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
