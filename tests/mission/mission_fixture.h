#pragma once
// A level played as the player plays it: the test level scene (content/scenes/spine_test_level.json) loaded into a
// world with every engine service, a settings store in a scratch directory, the ad SDK initialized as the splash
// screen leaves it, frames of 1/60 s, and presses through the UI system. Each test may patch the scene's JSON
// (objectives, start state, cutscene) before loading it.
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/register_mission.h"
#include "platform/all/platform_types.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/packages/ad_provider.h"
#include "platform/scene/scene_providers.h"
#include "platform/store/current_settings.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"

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

constexpr float kFrame = 1.0f / 60.0f;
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

class ScratchStore {
public:
    ScratchStore() {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("mg-mission-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        StoreOpenResult opened = SettingsStore::open(dir_ / "settings.db");
        store_ = std::move(opened.store);
    }
    ~ScratchStore() {
        if (currentSettings() == store_.get()) setCurrentSettings(nullptr);
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    SettingsStore* get() const { return store_.get(); }
    std::filesystem::path file() const { return dir_ / "settings.db"; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<SettingsStore> store_;
};

class MissionLevel : public ::testing::Test {
protected:
    void SetUp() override {
        registerPlatformTypes();
        registerMissionTypes();
        Log::clear();
        AdProvider::instance().reset();
        AdProvider::instance().initialize();
        ASSERT_NE(store.get(), nullptr);
        setCurrentSettings(store.get());
        settings::setInt("openlevel", 3);
        settings::setInt("key", 3);
        settings::setInt("MoneyAmount", 50);
        scene = Json::parse(readLevelText());
        installPlatformSystems(world);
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
    void TearDown() override { AdProvider::instance().reset(); }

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
        ASSERT_TRUE(world.loadSceneNow(kLevelScene)) << (Log::lines().empty() ? "" : Log::lines().back().text);
    }

    // ---- playing ----
    void step(int frames = 1) { world.stepFrames(frames, kFrame); }
    // Steps until the frame counter reads `frame`.
    void stepTo(std::int64_t frame) {
        ASSERT_GE(frame, world.frameCount());
        step(static_cast<int>(frame - world.frameCount()));
    }
    UiSystem& ui() { return *world.system<UiSystem>(); }
    // An object of the level by its path below the level root, shown or not.
    GameObject* find(const std::string& path) {
        for (GameObject* root : world.roots())
            if (root->name() == kLevelPath) return root->findChild(path);
        return nullptr;
    }
    GameObject& at(const std::string& path) {
        GameObject* o = find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Taps the object as the player would, in the next frame. False (and no tap) when the player cannot reach it:
    // hidden, or on a canvas that is switched off.
    bool tap(const std::string& path) {
        GameObject& target = at(path);
        if (!ui().pressProblem(target).empty()) return false;
        ui().press(target);
        step();
        return true;
    }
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

    LevelManager& level() { return *LevelManager::instance; }
    GameManager& game() { return *GameManager::Instance; }

    // The frame in which the current level was created (its t = 0).
    std::int64_t levelFrame() const { return std::llround(world.time().sceneLoadTime / static_cast<double>(kFrame)); }
    // Starts play: waits for the start button (LDTime 3: 241 frames after creation) and taps it.
    void startPlay() {
        stepTo(levelFrame() + 241);
        ASSERT_TRUE(tap("PopCanvas/StartOK"));
    }

    // Ad requests of one kind made so far.
    std::size_t adRequests(AdRequestKind kind) const {
        std::size_t n = 0;
        for (const AdRequest& r : AdProvider::instance().requestLog())
            if (r.kind == kind) ++n;
        return n;
    }
    const AdRequest* lastShow() const {
        const auto& log = AdProvider::instance().requestLog();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->kind == AdRequestKind::ShowRewardedVideo || it->kind == AdRequestKind::ShowInterstitial) return &*it;
        return nullptr;
    }

    ScratchStore store;
    Json scene;
    World world;
    ContentSceneProvider bundledPrefabs{std::string(MG_SOURCE_DIR) + "/content"};
    std::shared_ptr<InMemorySceneProvider> scenes;
};

}  // namespace mg::mission_test
