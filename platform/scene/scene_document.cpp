#include "platform/scene/scene_document.h"

#include "platform/scene/json_path.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>

namespace mg {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1, column 5: "; the place
// is given separately, so only the reason is kept.
std::string parseReason(const std::string& what) {
    std::string reason = what;
    if (!reason.empty() && reason[0] == '[') {
        const auto close = reason.find("] ");
        if (close != std::string::npos) reason = reason.substr(close + 2);
    }
    if (reason.rfind("parse error", 0) == 0) {
        const auto colon = reason.find(": ");
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
    }
    return reason;
}

// Builds the JSON value like nlohmann's own parser, and also notices keys given twice in one object (nlohmann
// would keep the last one silently; here the first one is kept and the repetition is a problem).
//
// The entries of the open objects and lists wait on one stack; a container is made when it closes, at its exact
// size and after everything inside it. So nothing grows by reallocation (no freed pieces for later values to
// fill), and each subtree ends up in one stretch of memory that a build reads front to back.
// nlohmann's parser takes it as a template argument, so its calls are direct, not virtual.
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    struct Repeat {
        std::string path;
        std::size_t occurrence;
    };

    Json root;
    std::vector<Repeat> repeats;
    bool failed = false;
    std::size_t errorOffset = 0;
    std::string errorPath;  // the innermost object or list open where the text stopped making sense
    std::string errorReason;

    bool null() { return scalar(Json(nullptr)); }
    bool boolean(bool v) { return scalar(Json(v)); }
    bool number_integer(number_integer_t v) { return scalar(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return scalar(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return scalar(Json(v)); }
    bool string(string_t& v) { return scalar(Json(std::move(v))); }
    bool binary(binary_t&) { return scalar(Json(nullptr)); }

    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(string_t& k) {
        if (skipDepth_ > 0) return true;
        Level& top = levels_.back();
        if (isRepeat(top, k)) {
            const std::string path = jsonKeyPath(currentPath(), k);
            repeats.push_back(Repeat{path, ++repeatCount_[path]});
            skipNext_ = true;
            return true;
        }
        top.key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& ex) {
        failed = true;
        errorOffset = position > 0 ? position - 1 : 0;
        // A number too large is reported after it was read whole; point at its start.
        if (ex.id == 406 && lastToken.size() <= position) errorOffset = position - lastToken.size();
        errorPath = currentPath();
        errorReason = parseReason(ex.what());
        return false;
    }

private:
    struct Entry {
        std::string key;  // empty in a list
        Json value;
    };
    struct Level {
        bool isObject;
        std::size_t start;     // its first entry on the stack
        std::string key;       // an object's current key; in the enclosing object, the key this value goes under
        std::string ownKey;    // the key of this container in the enclosing object
        std::unique_ptr<std::unordered_set<std::string>> keys;  // the keys so far, once an object has many
    };
    static constexpr std::size_t kKeysScannedInPlace = 32;

    bool isRepeat(Level& top, const std::string& k) {
        const std::size_t count = entries_.size() - top.start;
        if (top.keys) return !top.keys->insert(k).second;
        for (std::size_t i = top.start; i < entries_.size(); ++i)
            if (entries_[i].key == k) return true;
        if (count + 1 >= kKeysScannedInPlace) {
            top.keys = std::make_unique<std::unordered_set<std::string>>();
            for (std::size_t i = top.start; i < entries_.size(); ++i) top.keys->insert(entries_[i].key);
            top.keys->insert(k);
        }
        return false;
    }
    bool skipping() {
        if (skipDepth_ > 0) return true;
        if (!skipNext_) return false;
        skipNext_ = false;
        return true;
    }
    void place(Json v) {
        if (levels_.empty()) {
            root = std::move(v);
            return;
        }
        Level& top = levels_.back();
        entries_.push_back(Entry{top.isObject ? std::move(top.key) : std::string(), std::move(v)});
    }
    bool scalar(Json v) {
        if (!skipping()) place(std::move(v));
        return true;
    }
    bool open(bool isObject) {
        if (skipping()) {
            ++skipDepth_;
            return true;
        }
        std::string ownKey = !levels_.empty() && levels_.back().isObject ? std::move(levels_.back().key) : std::string();
        levels_.push_back(Level{isObject, entries_.size(), {}, std::move(ownKey), nullptr});
        return true;
    }
    bool close() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        Level& done = levels_.back();
        const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(done.start);
        Json value;
        if (done.isObject) {
            // Sorted once here, so that every entry goes in at the end of the object.
            std::sort(first, entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
            value = Json::object();
            auto& object = value.get_ref<Json::object_t&>();
            object.reserve(static_cast<std::size_t>(entries_.end() - first));
            for (auto it = first; it != entries_.end(); ++it) object.try_emplace(std::move(it->key), std::move(it->value));
        } else {
            value = Json::array();
            auto& array = value.get_ref<Json::array_t&>();
            array.reserve(static_cast<std::size_t>(entries_.end() - first));
            for (auto it = first; it != entries_.end(); ++it) array.push_back(std::move(it->value));
        }
        entries_.erase(first, entries_.end());
        std::string ownKey = std::move(done.ownKey);
        levels_.pop_back();
        if (!levels_.empty() && levels_.back().isObject) levels_.back().key = std::move(ownKey);
        place(std::move(value));
        return true;
    }
    std::string currentPath() const {
        std::string path;
        for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
            const Level& l = levels_[i];
            if (!l.isObject) appendJsonIndex(path, levels_[i + 1].start - l.start);
            else appendJsonKey(path, levels_[i + 1].ownKey);
        }
        return path;
    }

    std::vector<Entry> entries_;
    std::vector<Level> levels_;
    std::map<std::string, std::size_t> repeatCount_;
    int skipDepth_ = 0;
    bool skipNext_ = false;
};

}  // namespace

std::shared_ptr<const SceneDocument> SceneDocument::parse(std::string file, std::string sceneName, std::string text) {
    std::shared_ptr<SceneDocument> doc(new SceneDocument());
    doc->file_ = std::move(file);
    doc->sceneName_ = std::move(sceneName);
    doc->text_ = std::move(text);
    DocumentBuilder builder;
    bool ok = false;
    try {
        ok = Json::sax_parse(doc->text_.data(), doc->text_.data() + doc->text_.size(), &builder);
    } catch (const std::exception& e) {
        builder.failed = true;
        builder.errorReason = e.what();
    }
    if (!ok || builder.failed) {
        const std::size_t at = builder.failed ? builder.errorOffset : doc->text_.size();
        doc->problems_.push_back(doc->problemAtOffset(
            at, builder.errorPath, builder.errorReason.empty() ? "the text is not JSON" : builder.errorReason));
        return doc;
    }
    doc->json_ = std::move(builder.root);
    doc->parsed_ = true;
    for (const auto& r : builder.repeats)
        doc->problems_.push_back(doc->problemAtKey(r.path, "key given twice in one object; the first one counts",
                                                   r.occurrence));
    doc->countObjects();
    return doc;
}

std::shared_ptr<const SceneDocument> SceneDocument::unreadable(std::string file, std::string sceneName,
                                                               std::string reason) {
    std::shared_ptr<SceneDocument> doc(new SceneDocument());
    doc->file_ = std::move(file);
    doc->sceneName_ = std::move(sceneName);
    doc->problems_.push_back(SceneProblem{doc->file_, 0, 0, "", std::move(reason)});
    return doc;
}

void SceneDocument::countObjects() {
    if (!json_.is_object()) return;
    std::vector<const Json*> lists;
    for (const char* key : {"objects", "templates"})
        if (auto it = json_.find(key); it != json_.end() && it->is_array()) lists.push_back(&*it);
    while (!lists.empty()) {
        const Json* list = lists.back();
        lists.pop_back();
        for (const Json& o : *list) {
            if (!o.is_object()) continue;
            ++objectCount_;
            if (auto it = o.find("children"); it != o.end() && it->is_array()) lists.push_back(&*it);
        }
    }
}

const JsonPositionIndex& SceneDocument::index() const {
    if (!index_) index_ = std::make_unique<JsonPositionIndex>(text_);
    return *index_;
}

SceneProblem SceneDocument::problemAtOffset(std::size_t offset, std::string path, std::string message) const {
    const TextPosition at = textPosition(text_, offset);
    return SceneProblem{file_, at.line, at.column, std::move(path), std::move(message)};
}

SceneProblem SceneDocument::problemAt(std::string path, std::string message) const {
    const std::size_t offset = index().nearestValueOffset(path);
    return problemAtOffset(offset, std::move(path), std::move(message));
}

SceneProblem SceneDocument::problemAtKey(std::string path, std::string message, std::size_t occurrence) const {
    if (auto offset = index().keyOffset(path, occurrence)) return problemAtOffset(*offset, std::move(path), std::move(message));
    return problemAt(std::move(path), std::move(message));
}

}  // namespace mg
