#pragma once
// The game's screens played as the player plays them: the bundled scenes (content/scenes) in a world with every
// engine service, every game class registered, a settings store in a scratch directory, frames of 1/60 s and
// presses through the UI system. A test may replace one scene by a patched copy of its file before loading it.
#include "app/runner/register_game_types.h"
#include "frontend/register_frontend.h"
#include "mission/register_mission.h"
#include "platform/all/platform_types.h"
#include "platform/core/app_quit.h"
#include "platform/core/world.h"
#include "platform/packages/ad_provider.h"
#include "platform/packages/android_bridge.h"
#include "platform/render/material.h"
#include "platform/scene/scene_providers.h"
#include "platform/store/current_settings.h"
#include "platform/store/settings_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "tests/support/level_harness.h"
#include "tests/support/log_watch.h"
#include "tests/support/scratch_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace mg::frontend_test {

using test_support::kFrame;

inline std::filesystem::path contentDir() { return std::filesystem::path(MG_SOURCE_DIR) / "content"; }

inline Json readSceneJson(const std::string& scene) {
    std::ifstream in(contentDir() / "scenes" / (scene + ".json"));
    if (!in) throw std::runtime_error("no scene file " + scene);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// The scene object of a scene document with the given "id", anywhere in its trees.
inline Json* findById(Json& objects, const std::string& id) {
    for (Json& o : objects) {
        if (o.value("id", "") == id) return &o;
        if (o.contains("children"))
            if (Json* found = findById(o["children"], id)) return found;
    }
    return nullptr;
}

// The bundled scenes, any of which a test may replace by a patched copy, and the bundled prefabs, any of which a
// test may replace for its patched scenes (a level file among them: replace it, then replace scene "1" by its
// own bundled document so that it is built with the replacement).
class PatchableScenes : public SceneProvider, public PrefabLibrary {
public:
    PatchableScenes() {
        SceneBuildOptions options;
        options.prefabs = this;  // a patched scene instances the bundled prefabs, or their replacements
        patched_.setBuildOptions(options);
    }
    void replace(const std::string& name, const Json& document) { patched_.add(name, document.dump()); }
    void replacePrefab(const std::string& name, const std::string& text, const std::string& file) {
        patched_.addPrefab(name, text, file);
    }
    std::shared_ptr<const SceneDocument> prefab(std::string_view name) const override {
        if (auto replaced = patched_.prefab(name)) return replaced;
        return content_.prefab(name);
    }
    std::vector<std::string> prefabNames() const override { return content_.prefabNames(); }
    bool exists(std::string_view name) const override { return patched_.exists(name) || content_.exists(name); }
    std::string build(World& world, std::string_view name) override {
        return patched_.exists(name) ? patched_.build(world, name) : content_.build(world, name);
    }
    std::size_t objectCountHint(std::string_view name) const override {
        return patched_.exists(name) ? patched_.objectCountHint(name) : content_.objectCountHint(name);
    }

private:
    InMemorySceneProvider patched_;
    ContentSceneProvider content_{contentDir()};
};

using test_support::ScratchStore;

class FrontEnd : public ::testing::Test {
protected:
    void SetUp() override {
        world.log().setEcho(false, false);
        ASSERT_NE(store.get(), nullptr);
        store.attach(world);
        installPlatformSystems(world);
        scenes = std::make_shared<PatchableScenes>();
        world.setSceneProvider(scenes);
    }
    // Loads a scene before the next frame (the next frame starts its components).
    void open(const std::string& scene) {
        ASSERT_TRUE(world.loadSceneNow(scene)) << "cannot load " << scene << ": " << lastLog();
    }
    // Opens "Splash" and waits until the splash has opened the menu (the ad SDK is initialized on the way).
    void throughSplash() {
        open("Splash");
        for (int i = 0; i < 300 && world.activeSceneName() == "Splash"; ++i) step();
        ASSERT_EQ(world.activeSceneName(), "Menu");
    }

    void step(int frames = 1) { harness.step(frames); }
    void stepSeconds(float seconds) { harness.stepSeconds(seconds); }
    // Steps until `scene` is active, at most `frames` frames; true when it is.
    bool stepUntilScene(const std::string& scene, int frames = 600) {
        for (int i = 0; i < frames && world.activeSceneName() != scene; ++i) step();
        return world.activeSceneName() == scene;
    }

    UiSystem& ui() { return *world.system<UiSystem>(); }

    // An object by its path from a root ("MenuCanvas/PlayButton"), shown or not; null when there is none.
    GameObject* find(const std::string& path) const { return harness.find(path); }
    GameObject& at(const std::string& path) const { return harness.at(path); }
    template <class T>
    T& component(const std::string& path) const {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }

    // Taps the object as the player would and plays that frame. False (and no tap) when the player cannot reach
    // it: hidden, or on a canvas that is switched off.
    bool tap(const std::string& path) { return harness.tap(path); }

    void holdKey(const std::string& key) { world.input().queueKeyDown(key); }
    void releaseKey(const std::string& key) { world.input().queueKeyUp(key); }
    // Presses and releases a key over two frames.
    void pressKey(const std::string& key) {
        holdKey(key);
        step();
        releaseKey(key);
        step();
    }

    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }
    std::string text(const std::string& path) const { return component<Text>(path).text(); }
    std::string sprite(const std::string& path) const { return component<Image>(path).sprite; }

    // Whether the world's log has exactly this line (since the last forgetLogSoFar).
    bool logged(const std::string& line) const {
        for (const LogLine& l : fresh.lines())
            if (l.text == line) return true;
        return false;
    }
    std::string lastLog() const { return world.log().lines().empty() ? "" : world.log().lines().back().text; }
    // From now on `logged` sees only the lines written after this call (a test that acts again on one world).
    void forgetLogSoFar() { fresh.restart(); }

    std::size_t adRequests(AdRequestKind kind) {
        std::size_t n = 0;
        for (const AdRequest& r : adsOf(world).requestLog())
            if (r.kind == kind) ++n;
        return n;
    }

    // A bundled scene's document, to patch and hand back with replaceScene.
    static Json sceneJson(const std::string& name) { return readSceneJson(name); }
    void replaceScene(const std::string& name, const Json& document) { scenes->replace(name, document); }
    // In the shop level (level 2, started): the player steps into the cash machine's checkpoint, takes the money
    // from its panel and steps into the shop's doorway, so that the counter's objective "3" is the current one.
    void drawTheMoneyAndGoIntoTheShop() {
        GameObject& player = at("Level02/Player");
        player.setPosition(at("Level02/Checkpoints/CashMachine").position());
        for (int i = 0; i < 600 && !shown("Level02/HUD/AtmPanel"); ++i) step();
        ASSERT_TRUE(tap("Level02/HUD/AtmPanel/Money"));
        stepSeconds(0.5f);  // the machine's checkpoint reports "1" 0.3 s after its panel shows
        player.setPosition(at("Level02/Checkpoints/ShopDoorway").position());
        step(3);
    }

    // Plays scene "1" with the level file `levelFile` (a file under tests/frontend/) in place of bundled level
    // `number`.
    void replaceLevel(int number, const std::string& levelFile) {
        const std::filesystem::path path = std::filesystem::path(MG_SOURCE_DIR) / "tests" / "frontend" / levelFile;
        std::ifstream in(path);
        if (!in) throw std::runtime_error("no level file " + path.string());
        std::stringstream text;
        text << in.rdbuf();
        char name[32];
        std::snprintf(name, sizeof name, "levels/level_%02d", number % 100);
        scenes->replacePrefab(name, text.str(), path.string());
        // The instance gives the replacement's parameters from the shell's objects of the same ids, as the
        // assembled scene does for every level.
        Json gameplay = sceneJson("1");
        const Json level = Json::parse(text.str());
        for (Json& o : gameplay["objects"]) {
            if (o.value("prefab", "") != name) continue;
            o.erase("parameters");
            if (level.contains("parameters"))
                for (const auto& [parameter, meaning] : level["parameters"].items())
                    o["parameters"][parameter] = Json{{"ref", parameter}};
        }
        replaceScene("1", gameplay);
    }

    ScratchStore store;
    World world;
    test_support::LevelHarness harness{world};
    test_support::LogWatch fresh{world.log()};
    std::shared_ptr<PatchableScenes> scenes;
};

}  // namespace mg::frontend_test
