#pragma once
// The episode test level with a mini-game added to it: an untimed level of one objective, a canvas for the
// episode's meter and buttons, and helpers to tap, hold and read what the player sees.
#include "minigames/register_minigames.h"
#include "mission/progress.h"
#include "platform/ui/graphic.h"
#include "tests/mission/episode_fixture.h"

#include <string>
#include <vector>

namespace mg::minigame_test {

using namespace mg::mission_test;

// A UI image used as a meter (a filled bar).
inline Json meterImage(const std::string& id, const std::string& name) {
    Json o = plainObject(id, name);
    o["components"] = {{{"type", "Image"}, {"fields", {{"type", "Filled"}}}}};
    return o;
}

// A button whose click calls `operation` on the object with id `target` (none: a bare button).
inline Json button(const std::string& id, const std::string& name, const std::string& target = "",
                   const std::string& operation = "", bool active = true) {
    Json o = plainObject(id, name, active);
    Json fields = Json::object();
    if (!target.empty()) fields["onClick"] = Json::array({{{"target", ref(target)}, {"operation", operation}}});
    o["components"] = {{{"type", "Image"}}, {{"type", "Button"}, {"fields", fields}}};
    return o;
}

class MinigameLevel : public EpisodeLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
        untimedObjectives({"Episode"});
        levelRoot()["children"].push_back(Json{{"id", "ep.canvas"}, {"name", "EpisodeCanvas"},
                                               {"components", {{{"type", "Canvas"}, {"fields", {{"sortingOrder", 5}}}}}},
                                               {"children", Json::array()}});
    }

    // ---- the scene file, before loading ----
    void addToCanvas(Json o) { object("ep.canvas")["children"].push_back(std::move(o)); }
    // A controller of class `type` with id `id` on its own object "Episode" under the level root.
    void addController(const std::string& type, const std::string& id, Json fields, bool active = true,
                       Json extraComponents = Json::array()) {
        Json o = plainObject("ep.object", "Episode", active);
        o["components"] = extraComponents;
        o["components"].push_back({{"type", type}, {"id", id}, {"fields", std::move(fields)}});
        addToLevel(std::move(o));
    }

    // ---- playing ----
    float fill(const std::string& path) { return at(path).getComponent<Image>()->fillAmount(); }
    void setFill(const std::string& path, float f) { at(path).getComponent<Image>()->setFillAmount(f); }
    std::string pose(const std::string& path) { return at(path).getComponent<Animator>()->currentState(); }
    // Taps the button `times` times, one tap a frame. False when a tap could not be made.
    bool tapTimes(const std::string& path, int times) {
        for (int i = 0; i < times; ++i)
            if (!tap(path)) return false;
        return true;
    }
    // Steps until `condition` holds; the number of frames it took, or -1 after `limit` frames.
    template <class F>
    int framesUntil(F condition, int limit) {
        for (int n = 0; n < limit; ++n) {
            if (condition()) return n;
            step();
        }
        return condition() ? limit : -1;
    }
    int coins() { return settings::getInt(world, store_keys::Coins); }
    int unlocked() { return settings::getInt(world, store_keys::UnlockedLevel); }
};

}  // namespace mg::minigame_test
