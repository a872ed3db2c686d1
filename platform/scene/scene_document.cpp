#include "platform/scene/scene_document.h"

#include "platform/scene/json_path.h"

#include <map>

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
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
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

    bool null() override { return scalar(Json(nullptr)); }
    bool boolean(bool v) override { return scalar(Json(v)); }
    bool number_integer(number_integer_t v) override { return scalar(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(Json(v)); }
    bool string(string_t& v) override { return scalar(Json(std::move(v))); }
    bool binary(binary_t&) override { return scalar(Json(nullptr)); }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override {
        if (skipDepth_ > 0) return true;
        Level& top = levels_.back();
        auto [it, inserted] = top.value->get_ref<Json::object_t&>().try_emplace(std::move(k));
        top.key = &it->first;
        if (inserted) {
            top.slot = &it->second;
            return true;
        }
        const std::string path = jsonKeyPath(currentPath(), it->first);
        repeats.push_back(Repeat{path, ++repeatCount_[path]});
        skipNext_ = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& ex) override {
        failed = true;
        errorOffset = position > 0 ? position - 1 : 0;
        // A number too large is reported after it was read whole; point at its start.
        if (ex.id == 406 && lastToken.size() <= position) errorOffset = position - lastToken.size();
        errorPath = currentPath();
        errorReason = parseReason(ex.what());
        return false;
    }

private:
    struct Level {
        Json* value;
        Json* slot = nullptr;               // where the value of the current key goes
        const std::string* key = nullptr;   // the current key (owned by the object)
    };

    bool skipping() {
        if (skipDepth_ > 0) return true;
        if (!skipNext_) return false;
        skipNext_ = false;
        return true;
    }
    Json* place(Json v) {
        if (levels_.empty()) {
            root = std::move(v);
            return &root;
        }
        Level& top = levels_.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(v));
            return &top.value->back();
        }
        *top.slot = std::move(v);
        return top.slot;
    }
    bool scalar(Json v) {
        if (!skipping()) place(std::move(v));
        return true;
    }
    bool open(Json container) {
        if (skipping()) {
            ++skipDepth_;
            return true;
        }
        levels_.push_back(Level{place(std::move(container))});
        return true;
    }
    bool close() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        // Growing by doubling leaves up to half of a container unused; the document is read many times, so it
        // is kept tight.
        Json& done = *levels_.back().value;
        if (done.is_object()) done.get_ref<Json::object_t&>().shrink_to_fit();
        else done.get_ref<Json::array_t&>().shrink_to_fit();
        levels_.pop_back();
        return true;
    }
    std::string currentPath() const {
        std::string path;
        for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
            const Level& l = levels_[i];
            if (l.value->is_array()) appendJsonIndex(path, l.value->size() - 1);
            else if (l.key) appendJsonKey(path, *l.key);
        }
        return path;
    }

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
