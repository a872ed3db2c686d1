#pragma once
// One running game: a World with every engine service, the bundled scenes, the player's settings store, and the
// log of inputs given to it. The headless runner, the window and the tests all play through a session.
#include "app/runner/input_log.h"
#include "platform/core/world.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mg {

class SettingsStore;
class ContentSceneProvider;
class DataDirectoryLock;
class StoreSystem;
struct SaveResult;

struct SessionOptions {
    std::filesystem::path contentDir;  // empty: the default content directory
    std::filesystem::path dataDir;     // empty: the user's data directory
    std::filesystem::path navMeshCacheDir;  // built navigation meshes; empty: "navmesh-cache" in the data directory
    std::uint32_t seed = 1;
    int fps = 60;
    std::string firstScene = "Splash";
    // When set, this level is chosen and unlocked for this play only: the game reads it as "key" (and "openlevel"
    // is at least it), but nothing of it is written to the save.
    std::optional<int> levelForThisPlay;
    // The splash screen initializes the ad SDK; a play that starts past it has it initialized before its first scene.
    bool initializeAds = false;
    // The session world's log from its first line on: echo of warnings and errors to stderr, and a sink that gets
    // every line (one that must not miss what loading the first scene says).
    bool echoLogProblems = true;
    Log::Sink logSink;
};

class GameSession {
public:
    // Registers every class, locks the data directory, opens the store and loads the first scene; null with
    // `error` set on failure (a save in use by another game or a damaged store is reported, never touched).
    static std::unique_ptr<GameSession> create(const SessionOptions& options, std::string& error);
    ~GameSession();

    World& world() { return *world_; }
    const SessionOptions& options() const { return options_; }
    float frameTime() const { return 1.0f / static_cast<float>(options_.fps); }
    SettingsStore& store() { return *store_; }
    StoreSystem& storeSystem();
    // The last save before the play ends (waiting for a lock a little): failed when changes are still unsaved,
    // with the file and the cause.
    SaveResult saveBeforeExit();
    ContentSceneProvider& scenes() { return *scenes_; }

    // Gives an input to the frame that comes next (and keeps it in the input log).
    void give(InputEvent event);
    // Steps one frame: the inputs given since the last frame take effect in it.
    void stepFrame();
    const std::vector<InputEvent>& inputLog() const { return inputLog_; }
    // Called after every frame (the observer prints what changed).
    void onFrame(std::function<void()> callback) { frameCallbacks_.push_back(std::move(callback)); }
    // Called with each input as it is applied, just before the frame it takes effect in.
    void onInput(std::function<void(const InputEvent&)> callback) { inputCallbacks_.push_back(std::move(callback)); }

private:
    GameSession() = default;
    void apply(const InputEvent& event);

    SessionOptions options_;
    std::unique_ptr<DataDirectoryLock> lock_;  // released after the store is closed
    std::unique_ptr<SettingsStore> store_;
    std::shared_ptr<ContentSceneProvider> scenes_;
    std::unique_ptr<World> world_;
    std::vector<InputEvent> pending_;
    std::vector<InputEvent> inputLog_;
    std::vector<std::function<void()>> frameCallbacks_;
    std::vector<std::function<void(const InputEvent&)>> inputCallbacks_;
};

// Registers every engine and game class (idempotent).
void registerEverything();

}  // namespace mg
