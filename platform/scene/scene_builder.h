#pragma once
// Builds a scene document into a world: every object of "objects" becomes a staged root with its subtree,
// components and field values; "templates" go under one inactive root (see scene_templates.h). References
// between objects and components are resolved in a second pass, once everything exists. No hook runs here: the
// world activates the staged roots when it switches scenes.
//
// Every problem is collected (the build goes on after one) and placed at its line and column. When there is any
// problem, everything built is discarded again and the world is as before.
#include "platform/core/world.h"
#include "platform/scene/scene_document.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

// Where prefab files come from: a prefab is named by its path under the content folder without ".json"
// ("prefabs/hud", "levels/level_01"). See docs/scene-format.md, "Prefabs".
class PrefabLibrary {
public:
    virtual ~PrefabLibrary() = default;
    // The prefab's document (parsed once and cached by the library), or null when there is none.
    virtual std::shared_ptr<const SceneDocument> prefab(std::string_view name) const = 0;
    // Every prefab name the library knows, for suggestions.
    virtual std::vector<std::string> prefabNames() const = 0;
};

struct SceneBuildOptions {
    // Components of classes the registry does not know are left out without a problem (checking content with a
    // program that does not link the game's classes); references to them are not checked.
    bool allowUnknownClasses = false;
    // Prefab instances ({"prefab": "prefabs/hud", ...}) are looked up here; without a library every instance
    // is a problem.
    const PrefabLibrary* prefabs = nullptr;
    // Run the checks the game added (scene_checks.h) once the scene built without problems.
    bool runSceneChecks = true;
};

struct SceneBuild {
    std::vector<SceneProblem> problems;  // in the order of their place in the file
    std::vector<GameObject*> roots;      // staged scene roots, in file order (none when there are problems)
    GameObject* templates = nullptr;     // the templates' root, when the scene has templates
    bool ok() const { return problems.empty(); }
};

SceneBuild buildScene(World& world, const SceneDocument& document, const SceneBuildOptions& options = {});

// The most levels of "children" a scene may nest (objects inside prefab instances count too).
inline constexpr int kMaxSceneDepth = 256;
// The most prefab instances nested inside one another.
inline constexpr int kMaxPrefabNesting = 32;

}  // namespace mg
