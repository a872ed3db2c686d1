#include "app/runner/play_observer.h"

#include "platform/audio/audio_system.h"
#include "platform/core/screen.h"
#include "platform/store/current_settings.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

#include <fmt/format.h>

#include <cstring>

namespace mg {

const std::vector<std::string>& PlayObserver::savedKeys() {
    static const std::vector<std::string> keys = {"openlevel", "key", "MoneyAmount", "char", "clowns", "uniform", "newTop"};
    return keys;
}

bool visibleOnScreen(GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (GameObject* o = &object; o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>(); canvas && !canvas->enabled()) return false;
    return true;
}

namespace {

// "Root/Child/Name" into `out`, which keeps its storage.
void writePath(const GameObject& object, std::string& out) {
    if (const GameObject* parent = object.parent()) {
        writePath(*parent, out);
        out.push_back('/');
    }
    out.append(object.name());
}

// Equal when they print the same way (floats by their bits, so 0 and -0 differ as their texts do).
bool sameStoredValue(const StoredValue& a, const StoredValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}

bool showsAsPanel(const GameObject& o) {
    return o.getComponent<Canvas>() || o.name().find("Popup") != std::string::npos ||
           o.name().find("popup") != std::string::npos || o.name().find("Panel") != std::string::npos;
}

}  // namespace

PlayObserver::PlayObserver(GameSession& session, Print print) : session_(session), print_(std::move(print)) {
    logSink_ = session_.world().log().addSink([this](const LogLine& l) {
        const char* prefix = l.level == LogLevel::Info ? "log: " : l.level == LogLevel::Warning ? "warning: " : "error: ";
        line(prefix + l.text);
    });
    for (const auto& key : savedKeys())
        if (const StoredValue* v = session_.store().committedValue(key)) saved_[key] = *v;
}

std::string storedValueText(const StoredValue& value) {
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return fmt::format("{}", *f);
    return "\"" + std::get<std::string>(value) + "\"";
}

PlayObserver::~PlayObserver() { session_.world().log().removeSink(logSink_); }

void PlayObserver::inputApplied(const InputEvent& event) {
    // The recording's own wording, after the frame number it takes effect in.
    const std::string text = formatInputEvent(event);
    const std::size_t space = text.find(' ');
    print_(fmt::format("[{:>6}] input {}", event.frame, space == std::string::npos ? text : text.substr(space + 1)));
}

void PlayObserver::line(const std::string& text) {
    print_(fmt::format("[{:>6}] {}", session_.world().frameCount(), text));
}

// One visible object of a canvas: whether it shows as a screen or panel, and its text. A path met for the first
// time is added here (it prints a line below); one met before is only compared.
void PlayObserver::look(GameObject& o) {
    const bool panel = showsAsPanel(o);
    auto* text = o.getComponent<Text>();
    const bool hasText = text && text->enabled();
    if (!panel && !hasText) return;
    pathScratch_.clear();
    writePath(o, pathScratch_);
    auto it = onScreen_.find(std::string_view(pathScratch_));
    if (it == onScreen_.end()) it = onScreen_.emplace(pathScratch_, OnScreen{}).first;
    OnScreen& seen = it->second;
    if (seen.seenInWalk != walk_) {
        seen.seenInWalk = walk_;
        seen.shownNow = false;
        seen.hasTextNow = false;
    }
    seen.shownNow = seen.shownNow || panel;
    if (hasText) {
        // The storage of textNow only grows for a text longer than any met on this path, which then differs
        // from the one printed last.
        text->plainTextInto(textScratch_);
        seen.textNow.assign(textScratch_);
        seen.hasTextNow = true;
    }
}

void PlayObserver::afterFrame() {
    World& world = session_.world();
    if (world.activeSceneName() != scene_) {
        scene_ = world.activeSceneName();
        line("scene \"" + scene_ + "\"");
        onScreen_.clear();
    }
    ++walk_;
    world.visit([&](GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        const bool ui = o.getComponentInParent<Canvas>() != nullptr;
        if (ui && visibleOnScreen(o)) look(o);
        return true;
    });
    // Shown, then hidden, then changed texts, each in path order.
    const auto now = [this](const OnScreen& s) { return s.seenInWalk == walk_; };
    for (const auto& [path, seen] : onScreen_)
        if (now(seen) && seen.shownNow && !seen.shown) line("shown " + path);
    for (const auto& [path, seen] : onScreen_)
        if (seen.shown && !(now(seen) && seen.shownNow)) line("hidden " + path);
    for (const auto& [path, seen] : onScreen_)
        if (now(seen) && seen.hasTextNow && (!seen.hasText || seen.text != seen.textNow))
            line("text " + path + ": \"" + seen.textNow + "\"");
    for (auto it = onScreen_.begin(); it != onScreen_.end();) {
        OnScreen& seen = it->second;
        if (!now(seen)) {
            it = onScreen_.erase(it);
            continue;
        }
        seen.shown = seen.shownNow;
        if (seen.hasTextNow && (!seen.hasText || seen.text != seen.textNow)) seen.text.assign(seen.textNow);
        seen.hasText = seen.hasTextNow;
        ++it;
    }

    if (const ScreenSystem* screen = findScreen(world)) {
        const auto& changes = screen->cursorChanges();
        for (; cursorChangesSeen_ < changes.size(); ++cursorChangesSeen_) {
            const CursorChange& c = changes[cursorChangesSeen_];
            line(std::string("cursor ") + (c.locked ? "locked" : "free") + ", " + (c.visible ? "shown" : "hidden"));
        }
    }
    if (auto* audio = world.system<AudioSystem>()) {
        const auto& played = audio->playedLog();
        for (; soundsSeen_ < played.size(); ++soundsSeen_) line("sound " + played[soundsSeen_].clip);
    }
    // Only what a commit put on disk is "saved"; a failed save prints nothing here (the log says why).
    for (const auto& key : savedKeys()) {
        const StoredValue* stored = session_.store().committedValue(key);
        if (!stored) continue;
        auto it = saved_.find(key);
        if (it != saved_.end() && sameStoredValue(it->second, *stored)) continue;
        const std::string value = storedValueText(*stored);
        if (it == saved_.end() || storedValueText(it->second) != value) line("saved " + key + " = " + value);
        saved_[key] = *stored;
    }
}

}  // namespace mg
