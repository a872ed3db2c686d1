#pragma once
// Home and school episodes on the mini-game test level: trigger volumes the player walks into, and other
// characters (a kinematic body with a collider and a tag) that the test moves into them.
#include "minigame_fixture.h"

#include <string>

namespace mg::minigame_test {

class HomeEpisode : public MinigameLevel {
protected:
    // The controller `type` on a 2 x 2 x 2 trigger volume "Episode" at `at`, with `more` components there.
    void addTriggerController(const std::string& type, Vec3 at, Json fields, Json more = Json::array()) {
        Json components = Json::array({{{"type", "Collider"}, {"fields", {{"isTrigger", true}, {"size", {2, 2, 2}}}}}});
        for (const Json& c : more) components.push_back(c);
        addController(type, "ep.ctl", std::move(fields), true, components);
        Json& o = *findById(levelRoot()["children"], "ep.object");
        o["position"] = {at.x, at.y, at.z};
    }
    // Someone other than the player, tagged `tag`, standing at `at`.
    void addCharacter(const std::string& id, const std::string& name, const std::string& tag, Vec3 at) {
        Json o = animatedModel(id, name, {"hurt", "scare"});
        o["tag"] = tag;
        o["position"] = {at.x, at.y, at.z};
        o["components"].push_back({{"type", "Collider"}, {"fields", {{"size", {0.6, 1.8, 0.6}}}}});
        o["components"].push_back({{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}});
        addToLevel(o);
    }
    // Moves a character to `where` and lets the physics see it.
    void moveCharacter(const std::string& path, Vec3 where) {
        at(path).setPosition(where);
        step(2);
    }
};

}  // namespace mg::minigame_test
