#pragma once
// One problem found in a scene file, with its place: "file:line:column: json/path: message".
#include <string>
#include <vector>

namespace mg {

struct SceneProblem {
    std::string file;
    int line = 0;    // 0 when the place in the text is unknown (an unreadable file)
    int column = 0;
    std::string path;  // where in the document, as json_path.h writes it; "" is the document itself
    std::string message;

    std::string text() const;
};

// One problem per line.
std::string joinProblems(const std::vector<SceneProblem>& problems);

}  // namespace mg
