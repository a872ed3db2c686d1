#include "app/runner/script_player.h"

#include "app/runner/play_observer.h"
#include "platform/core/app_quit.h"
#include "platform/store/current_settings.h"
#include "platform/store/settings_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

#include <cmath>
#include <fmt/format.h>

namespace mg {

GameObject* findByPath(const World& world, std::string_view path) {
    GameObject* found = nullptr;
    world.visit([&](GameObject& o) {
        if (found) return false;
        const std::string p = o.path();
        if (p == path) {
            found = &o;
            return false;
        }
        // Only descend where the path continues.
        return path.size() > p.size() && path.compare(0, p.size(), p) == 0 && path[p.size()] == '/';
    });
    return found;
}

void ScriptPlayer::frames(long long n) {
    for (long long i = 0; i < n && !quitRequested(session_.world()); ++i) session_.stepFrame();
}

bool ScriptPlayer::holds(const ScriptExpect& e, std::string& actual) const {
    World& world = session_.world();
    switch (e.kind) {
        case ScriptExpect::Text: {
            GameObject* o = findByPath(world, e.subject);
            if (!o) {
                actual = "no object there";
                return false;
            }
            auto* t = o->getComponent<Text>();
            if (!t) {
                actual = "no text on it";
                return false;
            }
            actual = "\"" + t->plainText() + "\"";
            return t->plainText() == e.value;
        }
        case ScriptExpect::Active:
        case ScriptExpect::Inactive: {
            GameObject* o = findByPath(world, e.subject);
            const bool active = o && o->activeInHierarchy();
            actual = !o ? "no object there" : active ? "active" : "inactive";
            return (e.kind == ScriptExpect::Active) == active;
        }
        case ScriptExpect::Scene:
            actual = "\"" + world.activeSceneName() + "\"";
            return world.activeSceneName() == e.subject;
        case ScriptExpect::Setting: {
            // What is on disk, not what the game holds: a value is only "saved" once its commit succeeded.
            const StoredValue* saved = session_.store().committedValue(e.subject);
            const bool held = settings::hasKey(world, e.subject);
            if (!saved) {
                actual = held ? "not saved (the game holds a value that is not on disk)" : "not saved";
                return e.value == "none";
            }
            const std::string v = storedValueText(*saved);
            actual = v;
            if (const auto* text = std::get_if<std::string>(saved)) return *text == e.value;
            if (const auto* i = std::get_if<int>(saved)) return std::to_string(*i) == e.value;
            return v == e.value;
        }
        case ScriptExpect::LogLine:
            actual = "not in the log";
            return Log::contains(e.subject);
    }
    return false;
}

ScriptOutcome ScriptPlayer::play(const PlayScript& script) {
    World& world = session_.world();
    const int fps = session_.options().fps;
    for (const ScriptLine& line : script.lines) {
        if (quitRequested(world)) {
            // Lines after the game quit cannot be played; an expectation there fails like any other.
            if (std::holds_alternative<ScriptExpect>(line.step)) {
                std::string actual;
                if (holds(std::get<ScriptExpect>(line.step), actual)) continue;
                return ScriptOutcome{false, fmt::format("{}:{}: the game has quit", script.name, line.line)};
            }
            continue;
        }
        auto fail = [&](const std::string& message) {
            return ScriptOutcome{false, fmt::format("{}:{}: {}", script.name, line.line, message)};
        };
        if (auto* w = std::get_if<ScriptWait>(&line.step)) {
            frames(w->frames > 0 ? w->frames : std::llround(w->seconds * fps));
        } else if (auto* p = std::get_if<ScriptPress>(&line.step)) {
            GameObject* target = findByPath(world, p->path);
            if (!target) return fail("there is no object " + p->path);
            auto* ui = world.system<UiSystem>();
            if (!ui) return fail("the game has no UI");
            if (const std::string why = ui->pressProblem(*target); !why.empty())
                return fail("cannot press " + p->path + ": " + why);
            session_.give(InputEvent{InputEvent::Press, 0, p->path});
            frames(1);
        } else if (auto* t = std::get_if<ScriptTap>(&line.step)) {
            session_.give(InputEvent{InputEvent::Tap, 0, {}, t->x, t->y});
            frames(1);
        } else if (auto* m = std::get_if<ScriptMouse>(&line.step)) {
            session_.give(InputEvent{InputEvent::MouseMove, 0, {}, m->x, m->y});
            frames(1);
        } else if (auto* d = std::get_if<ScriptDrag>(&line.step)) {
            session_.give(InputEvent{InputEvent::Drag, 0, {}, d->x1, d->y1, d->x2, d->y2});
            frames(1);
        } else if (auto* k = std::get_if<ScriptKey>(&line.step)) {
            if (k->action != ScriptKey::Up) {
                session_.give(InputEvent{InputEvent::KeyDown, 0, k->key});
                frames(1);
            }
            if (k->action != ScriptKey::Down) {
                session_.give(InputEvent{InputEvent::KeyUp, 0, k->key});
                frames(1);
            }
        } else if (auto* s = std::get_if<ScriptStick>(&line.step)) {
            session_.give(InputEvent{InputEvent::Stick, 0, {}, s->horizontal, s->vertical});
            frames(1);
        } else if (auto* e = std::get_if<ScriptExpect>(&line.step)) {
            std::string actual;
            if (!e->until) {
                if (!holds(*e, actual)) return fail("expected " + describeExpect(*e) + ", but it is " + actual);
                continue;
            }
            const long long limit = std::llround(e->limitSeconds * fps);
            long long waited = 0;
            while (!holds(*e, actual)) {
                if (waited++ >= limit)
                    return fail(fmt::format("waited {}s for {}, but it is {}", e->limitSeconds, describeExpect(*e), actual));
                frames(1);
            }
        }
    }
    return {};
}

}  // namespace mg
