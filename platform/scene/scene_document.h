#pragma once
// The parsed text of one scene file, kept as it was read so that the same document builds many times (a level
// reloaded) and so that any error found later can still name its line and column.
#include "platform/scene/field_json.h"
#include "platform/scene/json_position_index.h"
#include "platform/scene/scene_problem.h"

#include <memory>
#include <string>
#include <vector>

namespace mg {

class SceneDocument {
public:
    // `file` names the text in messages; `sceneName` is the name the scene is loaded by (its "scene" value must
    // match). Problems of the text itself (not JSON, a key given twice) are in problems().
    static std::shared_ptr<const SceneDocument> parse(std::string file, std::string sceneName, std::string text);
    // A document for a file that could not be read.
    static std::shared_ptr<const SceneDocument> unreadable(std::string file, std::string sceneName, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& sceneName() const { return sceneName_; }
    const std::string& text() const { return text_; }
    // The JSON value; null when the text is not JSON. When a key repeats, its first value is kept.
    const Json* json() const { return parsed_ ? &json_ : nullptr; }
    const std::vector<SceneProblem>& problems() const { return problems_; }
    // Scene objects in the file, templates and children included.
    std::size_t objectCount() const { return objectCount_; }

    // A problem placed at the value at `path`, or at its nearest enclosing value.
    SceneProblem problemAt(std::string path, std::string message) const;
    // A problem placed at the key that ends `path` (its `occurrence`-th repetition), else at its value.
    SceneProblem problemAtKey(std::string path, std::string message, std::size_t occurrence = 0) const;

private:
    SceneDocument() = default;
    SceneProblem problemAtOffset(std::size_t offset, std::string path, std::string message) const;
    const JsonPositionIndex& index() const;
    void countObjects();

    std::string file_;
    std::string sceneName_;
    std::string text_;
    Json json_;
    bool parsed_ = false;
    std::vector<SceneProblem> problems_;
    std::size_t objectCount_ = 0;
    mutable std::unique_ptr<JsonPositionIndex> index_;  // built on the first problem: loads that succeed never pay
};

}  // namespace mg
