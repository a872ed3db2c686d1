/*
 * Adds a scene check that finds the level roots and reports content that does not fit them. It
 * first looks up the loader and reads the roots its list refers to, then compares that list with
 * the scene roots and with the level prefabs. After that it walks the objects of each level,
 * looking for objective names the level does not define and for references that reach into another
 * level. Fields are read by writing them to JSON through ReferenceCapture, so one pass yields both
 * the value and the objects it points to.
 */
#include "mission/level_content_checks.h"

#include "mission/level_manager.h"
#include "mission/objective_manager.h"
#include "platform/core/registry.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_checks.h"

#include <algorithm>
#include <set>

namespace mg {

namespace {

// Reads a field as the scene writer writes it, and notes every object its references reach.
class ReferenceCapture final : public FieldContext {
public:
    // Kept in the order the references are written, duplicates included; the comparison of the
    // loader's list with the level files relies on that order.
    std::vector<const GameObject*> targets;
    // Lookups by id belong to reading a scene back in; the capture only writes, so both return
    // null.
    GameObject* objectById(std::string_view) override { return nullptr; }
    Component* componentById(std::string_view, const ClassInfo&) override { return nullptr; }
    // The returned text only marks a reference as set or empty; the object itself goes into
    // targets.
    std::string idOf(const GameObject* o) override {
        if (o) targets.push_back(o);
        return o ? "ref" : "";
    }
    // A component reference counts as a reference to the object that holds it.
    std::string idOf(const Component* c) override {
        if (c) targets.push_back(&c->gameObject());
        return c ? "ref" : "";
    }
};

// A field without ownerOf has no owner to read from and gives a null JSON value, which the callers
// below pass over. The mg:: prefix picks the library's function of the same name.
Json writeField(const FieldInfo& f, Component& c, ReferenceCapture& capture) {
    if (!f.ownerOf) return Json();
    return mg::writeField(f, f.ownerOf(&c), capture);
}

// Visits a parent before its children, inactive objects not being filtered out here.
void eachObject(GameObject& root, const std::function<void(GameObject&)>& visit) {
    visit(root);
    for (GameObject* child : root.children()) eachObject(*child, visit);
}

// Climbs to the topmost parent; a root returns itself and null returns null.
const GameObject* sceneRootOf(const GameObject* o) {
    while (o && o->parent()) o = o->parent();
    return o;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Fields that report an objective by name when the player reaches them.
struct Reporter {
    const char* cls;
    const char* field;
};
// Classes are looked up by name in the registry and matched with isA(), so derived classes are
// covered too, and an entry whose class is not registered is skipped.
constexpr Reporter kReporters[] = {{"CheckPointSystem", "ObjectiveName"}, {"ObjectiveComplete", "ObjectiveName"},
                                   {"shopping", "ObjectiveName"}};

struct Level {
    GameObject* root;
    bool listed;  // by the loader
};

void checkLevels(SceneCheckContext& scene) {
    const ClassInfo* loaderClass = Registry::global().find("lvl");
    Component* loader = nullptr;
    std::vector<const GameObject*> listed;
    for (GameObject* root : scene.roots())
        eachObject(*root, [&](GameObject& o) {
            // The walk cannot be stopped early, so once a loader is found the remaining visits
            // return at once and the first one stays.
            if (loader || !loaderClass) return;
            if (Component* c = o.getComponent(*loaderClass)) loader = c;
        });
    if (loader)
        if (const FieldInfo* f = loader->classInfo().field("lvls")) {
            ReferenceCapture capture;
            // Called for its effect on the capture; the JSON is dropped and the targets become the
            // listed levels.
            writeField(*f, *loader, capture);
            listed = capture.targets;
        }

    // Level roots: those the loader lists, and every scene root that holds a LevelManager.
    std::vector<Level> levels;
    for (GameObject* root : scene.roots()) {
        const bool isListed = std::find(listed.begin(), listed.end(), root) != listed.end();
        if (isListed || root->getComponentInChildren<LevelManager>(true)) levels.push_back(Level{root, isListed});
    }
    // Without a loader there is no list to compare, but the checks of names and references further
    // down still run.
    if (loader) {
        for (const Level& l : levels) {
            if (l.listed && l.root->activeSelf())
                scene.problem(*l.root,
                              "the level root " + inQuotes(l.root->name()) +
                                  " is authored active, so it would run inside every other level; author it with "
                                  "\"active\": false (the level loader activates the chosen level)",
                              true);
            if (!l.listed)
                scene.problem(*l.root, inQuotes(l.root->name()) +
                                           " holds a LevelManager but the level loader's lvls does not list it; a level "
                                           "is a file content/levels/level_NN.json (then run scripts/assemble-levels)");
        }
        // The loader's list and the level files: the gameplay scene is written from them.
        if (const PrefabLibrary* prefabs = scene.prefabs()) {
            std::vector<std::string> files;
            // Finding the prefix at position 0 means the name starts with it: "levels/level_03"
            // passes, "old/levels/level_03" does not.
            for (const auto& name : prefabs->prefabNames())
                if (name.rfind("levels/level_", 0) == 0) files.push_back(name);
            std::vector<std::string> instanced;
            for (const GameObject* o : listed) instanced.push_back(scene.prefabOf(*o));
            // If no listed root comes from a prefab, the levels were authored directly in the
            // scene and the file comparison does not apply.
            const bool fromFiles = std::any_of(instanced.begin(), instanced.end(), [](const std::string& p) { return !p.empty(); });
            // Order counts as well as content. With files A, B, C and a list A, C, the message
            // names B; with a list C, B, A nothing is absent, so it speaks of the order or a
            // removed level instead.
            if (fromFiles && instanced != files) {
                std::string missing;
                for (const auto& f : files)
                    if (std::find(instanced.begin(), instanced.end(), f) == instanced.end()) missing += (missing.empty() ? "" : ", ") + f;
                scene.problem(*loader, "lvls",
                              "the level list is out of date with content/levels" +
                                  (missing.empty() ? std::string(" (the order or a removed level)") : " (" + missing + " not in it)") +
                                  "; run scripts/assemble-levels");
            }
        }
    }

    for (const Level& level : levels) {
        // Objective names of this level, for the reporters inside it.
        std::vector<std::string> objectives;
        // Tells a level without an ObjectiveManager, whose names cannot be judged, from one whose
        // manager has an empty list, where each non-empty name is unknown.
        bool hasObjectiveList = false;
        for (const ObjectiveManager* m : level.root->getComponentsInChildren<ObjectiveManager>(true)) {
            hasObjectiveList = true;
            for (const auto& o : m->objectives) objectives.push_back(o.ObjectiveName);
        }
        std::string known;
        for (const auto& name : objectives) known += (known.empty() ? "" : ", ") + name;
        // Returns an empty string when the name is known or cannot be judged, otherwise the text
        // of the problem; callers report only a non-empty result.
        auto unknownObjective = [&](const std::string& name) {
            if (name.empty() || !hasObjectiveList) return std::string();
            if (std::find(objectives.begin(), objectives.end(), name) != objectives.end()) return std::string();
            const std::string near = nearestName(name, objectives);
            return inQuotes(name) + " is no objective of " + inQuotes(level.root->name()) + " (its objectives: " + known + ")" +
                   (near.empty() ? "" : " (did you mean " + inQuotes(near) + "?)");
        };

        eachObject(*level.root, [&](GameObject& o) {
            for (const auto& cp : o.components()) {
                Component& c = *cp;
                const ClassInfo& cls = c.classInfo();
                for (const Reporter& r : kReporters) {
                    const ClassInfo* reporter = Registry::global().find(r.cls);
                    const FieldInfo* f = reporter && cls.isA(*reporter) ? cls.field(r.field) : nullptr;
                    if (!f) continue;
                    ReferenceCapture none;
                    const Json v = writeField(*f, c, none);
                    if (v.is_string())
                        if (const std::string why = unknownObjective(v.get<std::string>()); !why.empty())
                            scene.problem(c, r.field, cls.name + "." + r.field + ": " + why);
                }
                for (const FieldInfo& f : cls.fields) {
                    ReferenceCapture capture;
                    const Json v = writeField(f, c, capture);
                    // Buttons and other bindings that report an objective by name.
                    const Json list = v.is_array() ? v : Json::array({v});
                    // A single binding was wrapped in an array of one above, so both shapes share
                    // this loop.
                    for (std::size_t i = 0; i < list.size(); ++i) {
                        const Json& b = list[i];
                        if (!b.is_object() || b.value("operation", "") != "TaskCompleted") continue;
                        // A scene binding gives the name as its argument; a button's listener as its stringValue.
                        const char* key = b.contains("stringValue") ? "stringValue" : "argument";
                        if (!b.contains(key) || !b[key].is_string()) continue;
                        // The last argument locates the name within the field: the third listener
                        // of an array gives "[2].stringValue", a single binding gives ".argument".
                        if (const std::string why = unknownObjective(b[key].get<std::string>()); !why.empty())
                            scene.problem(c, f.name, "TaskCompleted: " + why,
                                          (v.is_array() ? "[" + std::to_string(i) + "]." : std::string(".")) + key);
                    }
                    // References into another level root.
                    for (const GameObject* target : capture.targets) {
                        const GameObject* root = sceneRootOf(target);
                        if (root == level.root) continue;
                        const auto other = std::find_if(levels.begin(), levels.end(), [&](const Level& l) { return l.root == root; });
                        // A root that is not a level holds shared objects, which a level may refer
                        // to.
                        if (other == levels.end()) continue;
                        scene.problem(c, f.name,
                                      cls.name + "." + f.name + " refers to " + inQuotes(target->path()) + " inside the level root " +
                                          inQuotes(root->name()) + "; a level reaches only its own objects and the shared ones");
                        // One report per field is enough; this leaves only the loop over targets,
                        // and the next field is still checked.
                        break;
                    }
                }
            }
        });
    }
}

}  // namespace

// checkLevels has internal linkage, so it takes part in scene checks only after this call.
void addLevelContentChecks() { addSceneCheck("level content", checkLevels); }

}  // namespace mg
