/*
 * Builds and parses the text form of a position inside a JSON document. The append functions
 * extend a path by one step, and parseJsonPath splits such a path into keys and indexes again. The
 * quoting rules of the two sides must agree.
 */
#include "platform/scene/json_path.h"

namespace mg {

namespace {

bool isPlainKey(std::string_view key) {
    // An empty key needs quotes, or it would leave no visible step in the path.
    if (key.empty()) return false;
    for (char c : key) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '$' || c == '-';
        if (!word) return false;
    }
    return true;
}

}  // namespace

void appendJsonKey(std::string& path, std::string_view key) {
    if (isPlainKey(key)) {
        if (!path.empty()) path += '.';
        path += key;
        return;
    }
    path += "[\"";
    for (char c : key) {
        // Quotes and backslashes are escaped so the parser can find the closing quote: the key a"b
        // becomes ["a\"b"].
        if (c == '"' || c == '\\') path += '\\';
        path += c;
    }
    path += "\"]";
}

void appendJsonIndex(std::string& path, std::size_t index) {
    path += '[';
    path += std::to_string(index);
    path += ']';
}

std::string jsonKeyPath(std::string path, std::string_view key) {
    appendJsonKey(path, key);
    return path;
}

// For objects[0]["odd key"] the result is the key objects, the index 0 and the key odd key.
std::vector<JsonPathSegment> parseJsonPath(std::string_view path) {
    std::vector<JsonPathSegment> out;
    std::size_t i = 0;
    auto plainKey = [&] {
        const std::size_t start = i;
        while (i < path.size() && path[i] != '.' && path[i] != '[') ++i;
        out.push_back(JsonPathSegment{false, 0, std::string(path.substr(start, i - start))});
    };
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
            plainKey();
        } else if (path[i] != '[') {
            plainKey();
        } else if (i + 1 < path.size() && path[i + 1] == '"') {
            JsonPathSegment s;
            i += 2;
            while (i < path.size() && path[i] != '"') {
                if (path[i] == '\\' && i + 1 < path.size()) ++i;
                s.key += path[i++];
            }
            // The closing quote must be followed by a bracket; otherwise this segment is dropped
            // and the earlier ones are returned.
            if (i + 1 >= path.size() || path[i + 1] != ']') break;
            i += 2;
            out.push_back(std::move(s));
        } else {
            JsonPathSegment s;
            s.isIndex = true;
            ++i;
            // At most 18 digits are read, which fits a 64-bit size_t. A nineteenth digit is not a
            // closing bracket, so it ends the parse.
            const std::size_t start = i;
            while (i < path.size() && path[i] >= '0' && path[i] <= '9' && i - start < 18) s.index = s.index * 10 + static_cast<std::size_t>(path[i++] - '0');
            if (i == start || i >= path.size() || path[i] != ']') break;
            ++i;
            out.push_back(std::move(s));
        }
    }
    return out;
}

std::string displayJsonPath(std::string_view path) { return path.empty() ? "(document)" : std::string(path); }

}  // namespace mg
