/*
 * Carries out a parsed script against a running game session: each step becomes an input event or
 * a check on the world, and time moves on by stepping whole frames. The play method walks the
 * lines in order and stops at the first failure, looking objects up by path anew for the steps
 * that name one. Expectations go through holds, which inspects the world without stepping it, so
 * waiting conditions poll it between frames. Walking is a loop of its own that steers the stick
 * frame by frame. A game that has quit is no longer stepped by the frame helper, and from then on
 * expectations alone are still judged. The script's start level, start scene and settings are not
 * applied here.
 */
#include "app/runner/script_player.h"

#include "app/runner/call_argument.h"
#include "app/runner/play_observer.h"
#include "platform/core/app_quit.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/packages/player/player_movement.h"
#include "platform/packages/screen_fader.h"
#include "platform/store/current_settings.h"
#include "platform/store/settings_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

#include <cmath>
#include <fmt/format.h>

namespace mg {

// Returns the first object in visit order whose full path equals the argument, so with duplicate
// paths the later ones are unreachable, and null when nothing matches. Once a match is stored, the
// callback refuses further descent and keeps later objects from replacing it.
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

// Zero or negative counts step nothing. The quit check comes before each frame, so a long wait
// ends early once the game asks to quit.
void ScriptPlayer::frames(long long n) {
    for (long long i = 0; i < n && !quitRequested(session_.world()); ++i) session_.stepFrame();
}

// Takes the first tagged object that is active in the hierarchy and has the movement component;
// null means no such player exists right now, which can change from frame to frame.
GameObject* walkingPlayer(const World& world) {
    for (GameObject* o : world.findAllWithTag("Player"))
        if (o->activeInHierarchy() && o->getComponent<PlayerMovement>()) return o;
    return nullptr;
}

// Although const, this advances the sound marker when a Sound expectation holds, so asking twice
// can give different answers. The text in actual is meant for failures and may stay untouched on
// success; missing is reset on entry and separates an absent thing from a wrong value.
bool ScriptPlayer::holds(const ScriptExpect& e, std::string& actual, bool& missing) const {
    World& world = session_.world();
    missing = false;
    auto object = [&]() -> GameObject* {
        GameObject* o = findByPath(world, e.subject);
        if (!o) {
            actual = "there is no object " + e.subject;
            missing = true;
        }
        return o;
    };
    switch (e.kind) {
        case ScriptExpect::Text: {
            GameObject* o = object();
            if (!o) return false;
            auto* t = o->getComponent<Text>();
            if (!t) {
                actual = "no text on it";
                missing = true;
                return false;
            }
            actual = "\"" + t->plainText() + "\"";
            return t->plainText() == e.value;
        }
        case ScriptExpect::Active:
        case ScriptExpect::Inactive: {
            // An object destroyed under a parent that is still there (a checkpoint stepped on) is inactive.
            if (e.kind == ScriptExpect::Inactive && !findByPath(world, e.subject)) {
                // With "Level1/Popup" absent, the parent "Level1" decides: if it exists, the popup
                // counts as gone and the expectation holds. A root path has no slash and falls
                // through to be reported as missing, as does a path whose parent is absent too,
                // which catches misspelt paths.
                const std::size_t slash = e.subject.rfind('/');
                if (slash != std::string::npos && findByPath(world, std::string_view(e.subject).substr(0, slash))) {
                    actual = "gone";
                    return true;
                }
            }
            GameObject* o = object();
            if (!o) return false;
            const bool active = o->activeInHierarchy();
            actual = active ? "active" : "inactive";
            return (e.kind == ScriptExpect::Active) == active;
        }
        case ScriptExpect::Enabled:
        case ScriptExpect::Disabled: {
            GameObject* o = object();
            if (!o) return false;
            // An unknown class name and a known class that the object lacks end the same way, as
            // missing. The flag is the component's own, so the object's active state is not
            // consulted here.
            const ClassInfo* cls = Registry::global().find(e.value);
            Component* c = cls ? o->getComponent(*cls) : nullptr;
            if (!c) {
                actual = "there is no " + e.value + " on " + e.subject;
                missing = true;
                return false;
            }
            actual = c->enabled() ? "enabled" : "disabled";
            return c->enabled() == (e.kind == ScriptExpect::Enabled);
        }
        case ScriptExpect::Position: {
            GameObject* o = object();
            if (!o) return false;
            const Vec3 at = o->position();
            const float distance = glm::length(at - Vec3(e.x, e.y, e.z));
            actual = fmt::format("at ({:.2f}, {:.2f}, {:.2f}), {:.2f} away", at.x, at.y, at.z, distance);
            // The limit is inclusive and the distance is measured in all three dimensions, height
            // included; a tolerance of 0 demands the exact point.
            return distance <= e.within;
        }
        case ScriptExpect::State: {
            GameObject* o = object();
            if (!o) return false;
            auto* animator = o->getComponent<Animator>();
            if (!animator) {
                actual = "there is no Animator on " + e.subject;
                missing = true;
                return false;
            }
            // The name is tried first, and a number is read only when no layer has that name.
            // Digits only and fewer than four of them keep std::stoi from throwing, so "1" becomes
            // layer 1 while "1000" stays unresolved. The range check then rejects an index at or
            // beyond the layer count.
            int layer = animator->layerIndex(e.value);
            if (layer < 0 && !e.value.empty() && e.value.find_first_not_of("0123456789") == std::string::npos &&
                e.value.size() < 4)
                layer = std::stoi(e.value);
            if (layer < 0 || layer >= animator->layerCount()) {
                actual = "the animator has no layer " + e.value;
                missing = true;
                return false;
            }
            const std::string now = animator->currentState(layer);
            const std::string next = animator->nextState(layer);
            actual = "in \"" + now + "\"" + (next.empty() ? "" : " going to \"" + next + "\"");
            // During a transition the current state still counts, not the one being entered; the
            // target appears only in the message.
            return now == e.state;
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
                // The word "none" is how a script expects that nothing is committed under the key,
                // even if the game holds an unsaved value.
                return e.value == "none";
            }
            const std::string v = storedValueText(*saved);
            actual = v;
            // Comparison is textual: a saved integer 2 matches "2" but not "02". Kinds other than
            // text and integer are compared in their storedValueText form.
            if (const auto* text = std::get_if<std::string>(saved)) return *text == e.value;
            if (const auto* i = std::get_if<int>(saved)) return std::to_string(*i) == e.value;
            return v == e.value;
        }
        case ScriptExpect::LogLine:
            actual = "not in the log";
            return world.log().contains(e.subject);
        case ScriptExpect::NoLogLine: {
            for (const auto& l : world.log().lines())
                if (l.text.find(e.subject) != std::string::npos) {
                    actual = "the log says \"" + l.text + "\"";
                    return false;
                }
            return true;
        }
        case ScriptExpect::Sound: {
            // Sounds are matched in the order they played: each expectation looks after the last matched one.
            auto* audio = world.system<AudioSystem>();
            const auto* played = audio ? &audio->playedLog() : nullptr;
            if (played)
                for (std::size_t i = soundsMatched_; i < played->size(); ++i)
                    if ((*played)[i].clip == e.subject) {
                        soundsMatched_ = i + 1;
                        return true;
                    }
            std::string since;
            if (played)
                for (std::size_t i = soundsMatched_; i < played->size(); ++i) since += (since.empty() ? "" : ", ") + (*played)[i].clip;
            actual = since.empty() ? "no sound played since" : "only " + since + " played since";
            return false;
        }
        case ScriptExpect::Fader: {
            std::vector<ScreenFader*> faders = world.findObjectsOfType<ScreenFader>();
            // The most covered fader decides, and one with queued work is enough for fading. With
            // no fader at all, coverage stays 0, so "clear" holds and the other two fail.
            float most = 0;
            bool fading = false;
            for (ScreenFader* f : faders) {
                most = std::max(most, f->coverage());
                fading = fading || f->queueLength() > 0;
            }
            actual = faders.empty() ? "there is no fader" : fmt::format("{:.0f}% covered{}", most * 100, fading ? ", fading" : "");
            // The small margins absorb floating-point remainders at either end of a fade. A
            // subject other than "covered" or "clear" is treated as "fading".
            if (e.subject == "covered") return most >= 0.999f;
            if (e.subject == "clear") return most <= 0.001f;
            return fading;
        }
    }
    return false;
}

std::string ScriptPlayer::walkTo(GameObject& target, double limitSeconds) {
    World& world = session_.world();
    constexpr float kArrived = 0.5f;   // metres, on the ground plane
    constexpr float kResteer = 0.05f;  // a new stick input only when the direction changed this much
    // The loop steps frames, during which the target may be destroyed, so it is held through a
    // reference and resolved again on each pass instead of keeping the raw pointer.
    const ObjectRef targetRef(&target);
    // The limit is counted in frames, not clock time: 20 seconds at 60 frames per second is 1200
    // frames.
    const long long limit = std::llround(limitSeconds * session_.options().fps);
    float lastH = 0, lastV = 0;
    std::string outcome;
    for (long long waited = 0;; ++waited) {
        GameObject* player = walkingPlayer(world);
        GameObject* goal = targetRef.get();
        if (!player || !goal) {
            outcome = !player ? "there is no player on foot to walk" : "the place to walk to is gone";
            break;
        }
        Vec3 to = goal->position() - player->position();
        // Height is dropped so that a target above or below the player's origin can still be
        // reached.
        to.y = 0;
        const float distance = glm::length(to);
        // Arrival is tested before the limit, so getting there on the last allowed frame succeeds.
        // It also guarantees a distance above 0.5 for the division further down.
        if (distance <= kArrived) break;
        if (waited >= limit || quitRequested(session_.world())) {
            outcome = fmt::format("walked {}s toward {} and is still {:.2f} m away", limitSeconds, goal->path(), distance);
            break;
        }
        const auto* movement = player->getComponent<PlayerMovement>();
        if (!world.input().hasVirtualAxis(movement->horizontalAxis) || !world.input().hasVirtualAxis(movement->verticalAxis)) {
            outcome = "the player's movement stick is not there";
            break;
        }
        // These are the directions the player would move for a full push on each axis, so
        // projecting onto them turns a world direction into stick values whatever way the controls
        // are oriented. A zero-length direction yields 0 instead of a division by zero.
        const Vec3 right = movement->walkDirection(1, 0), forward = movement->walkDirection(0, 1);
        const Vec3 dir = to / distance;
        float h = glm::dot(right, right) > 0 ? glm::dot(dir, right) / glm::dot(right, right) : 0;
        float v = glm::dot(forward, forward) > 0 ? glm::dot(dir, forward) / glm::dot(forward, forward) : 0;
        // Scaling pushes the larger axis to full. With right along x, forward along z and an
        // offset of (3, 0, 1.5), the projections are about 0.89 and 0.45, which become 1 and 0.5.
        // The floor avoids dividing by zero when both are 0.
        const float scale = std::max({std::abs(h), std::abs(v), 1e-6f});
        h /= scale;
        v /= scale;
        // Differences are taken from the last values sent, not the last computed, so slow drift
        // adds up until it triggers a new input.
        if (std::abs(h - lastH) > kResteer || std::abs(v - lastV) > kResteer) {
            session_.give(InputEvent{InputEvent::Stick, 0, {}, h, v});
            lastH = h;
            lastV = v;
        }
        session_.stepFrame();
    }
    // Reached on success and failure alike: the stick was left deflected between inputs, so it is
    // centred and given a frame to take effect. Nothing is sent if the walk never steered.
    if (lastH != 0 || lastV != 0) {
        session_.give(InputEvent{InputEvent::Stick, 0, {}, 0, 0});
        session_.stepFrame();
    }
    return outcome;
}

ScriptOutcome ScriptPlayer::play(const PlayScript& script) {
    World& world = session_.world();
    const int fps = session_.options().fps;
    for (const ScriptLine& line : script.lines) {
        if (quitRequested(world)) {
            // Lines after the game quit cannot be played; an expectation there fails like any other.
            if (std::holds_alternative<ScriptExpect>(line.step)) {
                std::string actual;
                // After a quit, a waiting expectation is judged once as well, since no more frames
                // will come. Steps of other kinds are passed over without failing.
                if (holds(std::get<ScriptExpect>(line.step), actual)) continue;
                return ScriptOutcome{false, fmt::format("{}:{}: the game has quit", script.name, line.line), 1};
            }
            continue;
        }
        auto fail = [&](const std::string& message) {
            return ScriptOutcome{false, fmt::format("{}:{}: {}", script.name, line.line, message), 1};
        };
        // Status 2 is for a script naming something absent, while the lambda above gives 1 for an
        // unmet expectation or a refused action.
        auto notThere = [&](const std::string& message) {
            return ScriptOutcome{false, fmt::format("{}:{}: {}", script.name, line.line, message), 2};
        };
        // Each kind of step needs its own branch here; one without a branch would be passed over
        // silently and the play would still succeed.
        if (auto* w = std::get_if<ScriptWait>(&line.step)) {
            // A positive frame count wins over seconds; otherwise 2.5 seconds at 60 frames per
            // second rounds to 150 frames.
            frames(w->frames > 0 ? w->frames : std::llround(w->seconds * fps));
        } else if (auto* p = std::get_if<ScriptPress>(&line.step)) {
            GameObject* target = findByPath(world, p->path);
            if (!target) return notThere("there is no object " + p->path);
            auto* ui = world.system<UiSystem>();
            if (!ui) return notThere("the game has no UI");
            // Asked before the event is sent, so a press that cannot work fails with its reason at
            // this line.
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
        } else if (auto* b = std::get_if<ScriptButton>(&line.step)) {
            // The two numeric fields carry the button and its state: releasing the right button
            // sends 1 and 0.
            session_.give(InputEvent{InputEvent::MouseButton, 0, {}, static_cast<float>(b->button), b->down ? 1.0f : 0.0f});
            frames(1);
        } else if (auto* d = std::get_if<ScriptDrag>(&line.step)) {
            session_.give(InputEvent{InputEvent::Drag, 0, {}, d->x1, d->y1, d->x2, d->y2});
            frames(1);
        } else if (auto* k = std::get_if<ScriptKey>(&line.step)) {
            // A Press runs both blocks with a frame after each, so the game sees the key held for
            // a frame before it goes up. Down and Up run one block each.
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
            bool missing = false;
            if (!e->until) {
                // A plain expectation consumes no frame, so several in a row judge the same
                // moment.
                if (holds(*e, actual, missing)) continue;
                if (missing) return notThere("expected " + describeExpect(*e) + ", but " + actual);
                return fail("expected " + describeExpect(*e) + ", but it is " + actual);
            }
            const long long limit = std::llround(e->limitSeconds * fps);
            long long waited = 0;
            // The condition is tested before any frame passes and again after the last one, so a
            // limit of 0 still gets one test. If the game quits meanwhile, frames no longer
            // advance but the count does, so the loop still ends.
            while (!holds(*e, actual, missing)) {
                if (waited++ >= limit) {
                    const std::string message = fmt::format("waited {}s for {}, but {}{}", e->limitSeconds, describeExpect(*e),
                                                            missing ? "" : "it is ", actual);
                    return missing ? notThere(message) : fail(message);
                }
                frames(1);
            }
        } else if (auto* walk = std::get_if<ScriptWalk>(&line.step)) {
            GameObject* target = findByPath(world, walk->path);
            if (!target) return notThere("there is no object " + walk->path);
            if (const std::string why = walkTo(*target, walk->limitSeconds); !why.empty()) return fail(why);
        } else if (auto* call = std::get_if<ScriptCall>(&line.step)) {
            GameObject* target = findByPath(world, call->path);
            if (!target) return notThere("there is no object " + call->path);
            std::string why;
            // The call is resolved up front so that a wrong component, operation or argument is
            // reported with its reason; the event itself carries only text, not the resolved
            // target.
            if (!resolveCall(world, *target, call->component, call->operation, call->argument, why))
                return notThere("cannot call " + call->component + "." + call->operation + " on " + call->path + ": " + why);
            InputEvent event{InputEvent::Call, 0, call->path};
            event.operation = call->component + "." + call->operation;
            event.argument = call->argument;
            session_.give(std::move(event));
            frames(1);
        }
    }
    return {};
}

}  // namespace mg
