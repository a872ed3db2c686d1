#pragma once
// The checkpoint test level (floor, player, car, HUD, popups) with an episode added to it, as the minigame, vehicle
// and prop tests build it: objects and canvases under the level root, the level started as the player starts it,
// and what the player sees of the outcome.
#include "mission/progress.h"
#include "tests/mission/checkpoint_fixture.h"
#include "tests/support/scene_pieces.h"

#include <string>
#include <vector>

namespace mg::mission_test {

using namespace mg::test_support;

class EpisodeLevel : public CheckpointLevel {
protected:
    // ---- the scene file, before loading ----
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
    int savedOpenLevel() { return settings::getInt(world, store_keys::UnlockedLevel, 0); }
    // How many log lines read exactly `line`.
    std::size_t logged(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : world.log().lines())
            if (l.text == line) ++n;
        return n;
    }
};

}  // namespace mg::mission_test
