/*
 * Formats scene problems as text for messages, one line for each.
 */
#include "platform/scene/scene_problem.h"

#include "platform/scene/json_path.h"

namespace mg {

std::string SceneProblem::text() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line) + ":" + std::to_string(column);
    return out + ": " + displayJsonPath(path) + ": " + message;
}

std::string joinProblems(const std::vector<SceneProblem>& problems) {
    std::string out;
    for (const auto& p : problems) {
        if (!out.empty()) out += '\n';
        out += p.text();
    }
    return out;
}

}  // namespace mg
