#pragma once
// The test level with a panel episode added to it (conversations, desks, scanners, keypads, doors, locks): the
// checkpoint test level (floor, player, car, HUD, popups) with the game's episode classes registered, and helpers
// to add small episode objects and read what the player sees of the outcome.
#include "minigames/register_minigames.h"
#include "tests/mission/checkpoint_fixture.h"

#include <string>
#include <vector>

namespace mg::panel_test {

using namespace mg::mission_test;

// A plain object of the episode: an id for references, a name, shown or not.
inline Json plainObject(const std::string& id, const std::string& name, bool active = true) {
    return Json{{"id", id}, {"name", name}, {"active", active}};
}

// A 2 x 2 x 2 trigger volume at `at` carrying one component of `type` with `fields`.
inline Json triggerObject(const std::string& id, const std::string& name, Vec3 at, const std::string& type, const Json& fields) {
    return Json{{"id", id},
                {"name", name},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "Collider"}, {"fields", {{"isTrigger", true}, {"size", {2, 2, 2}}}}},
                  {{"type", type}, {"fields", fields}}}}};
}

// A button on a canvas of its own (so the player can press it), with an id for references.
inline Json buttonObject(const std::string& id, const std::string& name, bool active = true, const Json& onClick = Json::array()) {
    return Json{{"id", id},
                {"name", name},
                {"active", active},
                {"components", {{{"type", "Image"}}, {{"type", "Button"}, {"fields", {{"onClick", onClick}}}}}}};
}

inline Json binding(const std::string& target, const std::string& operation) {
    return Json{{"target", {{"ref", target}}}, {"operation", operation}};
}

class PanelLevel : public CheckpointLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
        registerMinigamesTypes();
    }

    // An object under the level root.
    void addToLevel(const Json& object) { levelRoot()["children"].push_back(object); }
    // A canvas under the level root holding `children` (buttons, texts, images).
    void addCanvas(const std::string& id, const std::string& name, const std::vector<Json>& children, bool active = true) {
        addToLevel(Json{{"id", id},
                        {"name", name},
                        {"active", active},
                        {"components", {{{"type", "Canvas"}, {"fields", {{"sortingOrder", 5}}}}}},
                        {"children", children}});
    }
    // An untimed level of one objective, started as the player starts it.
    void loadAndStart(const std::string& objectiveName = "Episode") {
        untimedObjectives({objectiveName});
        loadLevel();
        startPlay();
    }

    // ---- what the player sees of the outcome ----
    bool wonPopup() { return shown("PopCanvas/LevelUpPopup"); }
    bool lostPopup() { return shown("PopCanvas/LevelFailPopup"); }
    // Steps long enough for either popup to open (the fail popup opens 2 s after the loss).
    void letOutcomeShow() { step(150); }
    // Ads shown at level moments: one per reported outcome (and one at the start).
    std::size_t momentAds() {
        return adRequests(AdRequestKind::ShowInterstitial) + adRequests(AdRequestKind::ShowRewardedVideo);
    }
    int savedOpenLevel() { return settings::getInt(world, "openlevel", 0); }
    std::size_t logged(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : Log::lines())
            if (l.text == line) ++n;
        return n;
    }
};

}  // namespace mg::panel_test
