#pragma once
// The test level with a mini-game added to it: an untimed level of one objective, a canvas for the episode's
// meter and buttons, models whose animators show the last trigger they were given as their state, and helpers to
// tap, hold and read what the player sees.
#include "../mission/checkpoint_fixture.h"
#include "minigames/register_minigames.h"
#include "mission/progress.h"
#include "platform/ui/graphic.h"

#include <string>
#include <vector>

namespace mg::minigame_test {

using namespace mg::mission_test;

// A reference to an id of the scene file.
inline Json ref(const std::string& id) { return Json{{"ref", id}}; }

// An object with an id; off when `active` is false.
inline Json plain(const std::string& id, const std::string& name, bool active = true) {
    return Json{{"id", id}, {"name", name}, {"active", active}};
}

// A model whose animator goes at once to the state named after each trigger it is given (from "Rest").
inline Json model(const std::string& id, const std::string& name, const std::vector<std::string>& triggers) {
    Json parameters = Json::array(), states = Json::array({{{"name", "Rest"}, {"loop", true}}}), transitions = Json::array();
    for (const std::string& t : triggers) {
        parameters.push_back({{"name", t}, {"type", "trigger"}});
        states.push_back({{"name", t}, {"loop", true}});
        transitions.push_back({{"from", "Any"}, {"to", t}, {"duration", 0}, {"conditions", {{{"parameter", t}, {"mode", "If"}}}}});
    }
    Json o = plain(id, name);
    o["components"] = {{{"type", "Animator"},
                        {"fields", {{"controller", {{"parameters", parameters},
                                                    {"layers", {{{"name", "Base"}, {"states", states}, {"transitions", transitions}}}}}}}}}};
    return o;
}

// A UI image used as a meter (a filled bar).
inline Json meterImage(const std::string& id, const std::string& name) {
    Json o = plain(id, name);
    o["components"] = {{{"type", "Image"}, {"fields", {{"type", "Filled"}}}}};
    return o;
}

inline Json textObject(const std::string& id, const std::string& name, bool active = true) {
    Json o = plain(id, name, active);
    o["components"] = {{{"type", "Text"}}};
    return o;
}

// A button whose click calls `operation` on the object with id `target` (none: a bare button).
inline Json button(const std::string& id, const std::string& name, const std::string& target = "",
                   const std::string& operation = "", bool active = true) {
    Json o = plain(id, name, active);
    Json fields = Json::object();
    if (!target.empty()) fields["onClick"] = Json::array({{{"target", ref(target)}, {"operation", operation}}});
    o["components"] = {{{"type", "Image"}}, {{"type", "Button"}, {"fields", fields}}};
    return o;
}

class MinigameLevel : public CheckpointLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
        registerMinigamesTypes();
        untimedObjectives({"Episode"});
        levelRoot()["children"].push_back(Json{{"id", "ep.canvas"}, {"name", "EpisodeCanvas"},
                                               {"components", {{{"type", "Canvas"}, {"fields", {{"sortingOrder", 5}}}}}},
                                               {"children", Json::array()}});
    }

    // ---- the scene file, before loading ----
    void addToLevel(Json o) { levelRoot()["children"].push_back(std::move(o)); }
    void addToCanvas(Json o) { object("ep.canvas")["children"].push_back(std::move(o)); }
    // A controller of class `type` with id `id` on its own object "Episode" under the level root.
    void addController(const std::string& type, const std::string& id, Json fields, bool active = true,
                       Json extraComponents = Json::array()) {
        Json o = plain("ep.object", "Episode", active);
        o["components"] = extraComponents;
        o["components"].push_back({{"type", type}, {"id", id}, {"fields", std::move(fields)}});
        addToLevel(std::move(o));
    }

    // ---- playing ----
    float fill(const std::string& path) { return at(path).getComponent<Image>()->fillAmount(); }
    void setFill(const std::string& path, float f) { at(path).getComponent<Image>()->setFillAmount(f); }
    std::string pose(const std::string& path) { return at(path).getComponent<Animator>()->currentState(); }
    bool won() { return shown("PopCanvas/LevelUpPopup"); }
    bool lost() { return shown("PopCanvas/LevelFailPopup"); }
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
    std::size_t logged(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& l : Log::lines())
            if (l.text == text) ++n;
        return n;
    }
    // Advertisements shown at level moments (start, success, failure...): one per reported outcome.
    std::size_t momentAds() {
        return adRequests(AdRequestKind::ShowRewardedVideo) + adRequests(AdRequestKind::ShowInterstitial);
    }
    int coins() { return settings::getInt(world, store_keys::Coins); }
    int unlocked() { return settings::getInt(world, store_keys::UnlockedLevel); }
};

}  // namespace mg::minigame_test
