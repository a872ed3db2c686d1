#include "app/runner/play_observer.h"

#include "platform/audio/audio_system.h"
#include "platform/core/screen.h"
#include "platform/store/current_settings.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

#include <fmt/format.h>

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

PlayObserver::PlayObserver(GameSession& session, Print print) : session_(session), print_(std::move(print)) {
    logSink_ = Log::addSink([this](const LogLine& l) {
        const char* prefix = l.level == LogLevel::Info ? "log: " : l.level == LogLevel::Warning ? "warning: " : "error: ";
        line(prefix + l.text);
    });
    for (const auto& key : savedKeys())
        if (const StoredValue* v = session_.store().committedValue(key)) saved_[key] = storedValueText(*v);
}

std::string storedValueText(const StoredValue& value) {
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return fmt::format("{}", *f);
    return "\"" + std::get<std::string>(value) + "\"";
}

PlayObserver::~PlayObserver() { Log::removeSink(logSink_); }

void PlayObserver::inputApplied(const InputEvent& event) {
    // The recording's own wording, after the frame number it takes effect in.
    const std::string text = formatInputEvent(event);
    const std::size_t space = text.find(' ');
    print_(fmt::format("[{:>6}] input {}", event.frame, space == std::string::npos ? text : text.substr(space + 1)));
}

void PlayObserver::line(const std::string& text) {
    print_(fmt::format("[{:>6}] {}", session_.world().frameCount(), text));
}

void PlayObserver::afterFrame() {
    World& world = session_.world();
    if (world.activeSceneName() != scene_) {
        scene_ = world.activeSceneName();
        line("scene \"" + scene_ + "\"");
        shown_.clear();
        texts_.clear();
    }
    std::set<std::string> shownNow;
    std::map<std::string, std::string> textsNow;
    world.visit([&](GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        const bool ui = o.getComponentInParent<Canvas>() != nullptr;
        if (!ui || !visibleOnScreen(o)) return true;
        const std::string path = o.path();
        if (o.getComponent<Canvas>() || o.name().find("Popup") != std::string::npos || o.name().find("popup") != std::string::npos ||
            o.name().find("Panel") != std::string::npos)
            shownNow.insert(path);
        if (auto* t = o.getComponent<Text>(); t && t->enabled()) textsNow[path] = t->plainText();
        return true;
    });
    for (const auto& p : shownNow)
        if (!shown_.count(p)) line("shown " + p);
    for (const auto& p : shown_)
        if (!shownNow.count(p)) line("hidden " + p);
    for (const auto& [path, text] : textsNow) {
        auto it = texts_.find(path);
        if (it == texts_.end() || it->second != text) line("text " + path + ": \"" + text + "\"");
    }
    shown_ = std::move(shownNow);
    texts_ = std::move(textsNow);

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
        const std::string value = storedValueText(*stored);
        auto it = saved_.find(key);
        if (it == saved_.end() || it->second != value) {
            line("saved " + key + " = " + value);
            saved_[key] = value;
        }
    }
}

}  // namespace mg
