#pragma once
// Checks a game adds to every scene build: rules of its own content that the engine cannot know (which objects
// a level needs, which names must match). They run after a scene built without problems, at every load and in
// mg-validate, and report problems at the place of the object or field in its file, like the loader's own.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mg {

class PrefabLibrary;

class SceneCheckContext {
public:
    virtual ~SceneCheckContext() = default;
    // The scene's staged roots, in file order (templates not included).
    virtual const std::vector<GameObject*>& roots() const = 0;
    // A problem placed at the object's entry in its file (at its "active" key when `atActive` and it has one).
    virtual void problem(const GameObject& at, std::string message, bool atActive = false) = 0;
    // A problem placed at the value of `field` of the component (where it was last set: the prefab or an override),
    // or deeper inside it at `subPath` ("[1].argument").
    virtual void problem(const Component& at, std::string_view field, std::string message, std::string_view subPath = {}) = 0;
    // The prefab an instance root was built from ("" when the object is not an instance root).
    virtual std::string prefabOf(const GameObject& object) const = 0;
    // The prefab library of the build (null when it has none).
    virtual const class PrefabLibrary* prefabs() const = 0;
};

using SceneCheck = std::function<void(SceneCheckContext&)>;

// Adds a check under `name`; adding a name again replaces its check. Checks are added with the classes, so once
// the class registry is frozen a new one is refused (std::logic_error naming it) and the list stays as it was.
void addSceneCheck(std::string name, SceneCheck check);
const std::vector<std::pair<std::string, SceneCheck>>& sceneChecks();

}  // namespace mg
