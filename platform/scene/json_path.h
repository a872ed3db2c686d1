#pragma once
// Paths of values inside a JSON document, written the way the scene errors show them:
//   objects[0].children[2].components[1].fields.speed
// Keys that are not plain words are quoted: objects[0]["odd key"]. The document itself is the empty path.
// Field codecs report paths relative to their field in the same form ("[2].ObjectiveName").
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

void appendJsonKey(std::string& path, std::string_view key);
void appendJsonIndex(std::string& path, std::size_t index);
std::string jsonKeyPath(std::string path, std::string_view key);

struct JsonPathSegment {
    bool isIndex = false;
    std::size_t index = 0;
    std::string key;
};

// The segments of a path written as above; reading stops at the first malformed segment.
std::vector<JsonPathSegment> parseJsonPath(std::string_view path);

// The path as shown in a message: "(document)" for the document itself.
std::string displayJsonPath(std::string_view path);

}  // namespace mg
