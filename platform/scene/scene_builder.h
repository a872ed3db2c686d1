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

#include <vector>

namespace mg {

struct SceneBuildOptions {
    // Components of classes the registry does not know are left out without a problem (checking content with a
    // program that does not link the game's classes); references to them are not checked.
    bool allowUnknownClasses = false;
};

struct SceneBuild {
    std::vector<SceneProblem> problems;  // in the order of their place in the file
    std::vector<GameObject*> roots;      // staged scene roots, in file order (none when there are problems)
    GameObject* templates = nullptr;     // the templates' root, when the scene has templates
    bool ok() const { return problems.empty(); }
};

SceneBuild buildScene(World& world, const SceneDocument& document, const SceneBuildOptions& options = {});

// The most levels of "children" a scene may nest.
inline constexpr int kMaxSceneDepth = 256;

}  // namespace mg
