#pragma once
// A level played as the player plays it: the test level scene (content/scenes/spine_test_level.json) loaded into a
// world with every engine service, a settings store in a scratch directory, the ad SDK initialized as the splash
// screen leaves it, frames of 1/60 s, and presses through the UI system. Each test may patch the scene's JSON
// (objectives, start state, cutscene) before loading it.
#include "app/runner/register_game_types.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/all/platform_types.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/packages/ad_provider.h"
#include "platform/scene/scene_providers.h"
#include "platform/store/current_settings.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"
#include "tests/support/level_harness.h"
#include "tests/support/scratch_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace mg::mission_test {

using test_support::kFrame;
inline constexpr const char* kLevelScene = "spine_test_level";
inline constexpr const char* kLevelPath = "SpineLevel";

inline std::string readLevelText() {
    std::ifstream in(std::string(MG_SOURCE_DIR) + "/content/scenes/spine_test_level.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scene object of a scene file with the given "id", anywhere in the tree.
inline Json* findById(Json& objects, const std::string& id) {
    for (Json& o : objects) {
        if (o.value("id", "") == id) return &o;
        if (o.contains("children"))
            if (Json* found = findById(o["children"], id)) return found;
    }
    return nullptr;
}

using test_support::ScratchStore;

class MissionLevel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(store.get(), nullptr);
        store.attach(world);
        settings::setInt(world, "openlevel", 3);
        settings::setInt(world, "key", 3);
        settings::setInt(world, "MoneyAmount", 50);
        scene = Json::parse(readLevelText());
        installPlatformSystems(world);
        adsOf(world).initialize();  // as the splash screen leaves it
        scenes = std::make_shared<InMemorySceneProvider>();
        for (const char* other : {"Menu", "levelselecion", "characterselection"})
            scenes->add(other, std::string(R"({"scene": ")") + other + R"(", "objects": [{"name": ")" + other + R"(Root"}]})");
        // The level files instance the bundled level kit's prefabs.
        SceneBuildOptions options;
        options.prefabs = &bundledPrefabs;
        // Tests give the shared test level objectives of their own without rewriting each of its reporters, so
        // the content checks (a reporter naming no objective) are left to the content's own tests.
        options.runSceneChecks = false;
        scenes->setBuildOptions(options);
        world.setSceneProvider(scenes);
    }

    // ---- the scene file, before loading ----
    Json& object(const std::string& id) {
        Json* o = findById(scene["objects"], id);
        if (!o) throw std::runtime_error("no object " + id + " in the test level");
        return *o;
    }
    Json& fieldsOf(const std::string& id, const std::string& type) {
        for (Json& c : object(id)["components"])
            if (c["type"] == type) {
                if (!c.contains("fields")) c["fields"] = Json::object();
                return c["fields"];
            }
        throw std::runtime_error("no " + type + " on " + id);
    }
    Json& levelFields() { return fieldsOf("managers", "LevelManager"); }
    void setObjectives(const Json& objectives) { fieldsOf("managers", "ObjectiveManager")["objectives"] = objectives; }

    // Loads the (patched) level before frame 1, as the level loader activates a root: t = 0 is creation.
    void loadLevel() {
        scenes->add(kLevelScene, scene.dump());
        ASSERT_TRUE(world.loadSceneNow(kLevelScene)) << (world.log().lines().empty() ? "" : world.log().lines().back().text);
    }

    // ---- playing ----
    void step(int frames = 1) { harness.step(frames); }
    // Steps until the frame counter reads `frame`.
    void stepTo(std::int64_t frame) {
        ASSERT_GE(frame, world.frameCount());
        step(static_cast<int>(frame - world.frameCount()));
    }
    UiSystem& ui() { return *world.system<UiSystem>(); }
    // An object of the level by its path below the level root, shown or not.
    GameObject* find(const std::string& path) { return harness.find(path); }
    GameObject& at(const std::string& path) { return harness.at(path); }
    // Taps the object as the player would, in the next frame. False (and no tap) when the player cannot reach it:
    // hidden, or on a canvas that is switched off.
    bool tap(const std::string& path) { return harness.tap(path); }
    // Steps frame by frame until `condition` holds, at most `seconds` of frames; false when it never did.
    bool until(const std::function<bool()>& condition, float seconds) { return harness.until(condition, seconds); }
    void releaseKey(const std::string& key) {
        world.input().queueKeyDown(key);
        step();
        world.input().queueKeyUp(key);
        step();
    }

    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    bool canvasOn(const std::string& path) { return at(path).getComponent<Canvas>()->enabled(); }
    std::string text(const std::string& path) { return at(path).getComponent<Text>()->text(); }
    std::size_t played(const std::string& clip) { return world.system<AudioSystem>()->countPlayed(clip); }

    LevelManager& level() { return currentLevelManagerOrThrow(world); }
    GameManager& game() {
        GameManager* gm = currentGameManager(world);
        if (!gm) throw std::runtime_error("no level is running");
        return *gm;
    }

    // The frame in which the current level was created (its t = 0).
    std::int64_t levelFrame() const { return std::llround(world.time().sceneLoadTime / static_cast<double>(kFrame)); }
    // Starts play: waits for the start button (LDTime 3: 241 frames after creation) and taps it.
    void startPlay() {
        stepTo(levelFrame() + 241);
        ASSERT_TRUE(tap("PopCanvas/StartOK"));
    }

    // Ad requests of one kind made so far.
    std::size_t adRequests(AdRequestKind kind) {
        std::size_t n = 0;
        for (const AdRequest& r : adsOf(world).requestLog())
            if (r.kind == kind) ++n;
        return n;
    }
    const AdRequest* lastShow() {
        const auto& log = adsOf(world).requestLog();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->kind == AdRequestKind::ShowRewardedVideo || it->kind == AdRequestKind::ShowInterstitial) return &*it;
        return nullptr;
    }

    ScratchStore store;
    Json scene;
    World world;
    test_support::LevelHarness harness{world, kLevelPath};
    ContentSceneProvider bundledPrefabs{std::string(MG_SOURCE_DIR) + "/content"};
    std::shared_ptr<InMemorySceneProvider> scenes;
};

}  // namespace mg::mission_test
