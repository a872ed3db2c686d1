/*
 * Builds a playable world over a locked data directory and drives it one frame at a time.
 * GameSession::create opens the store, prepares the world and loads the first scene, returning
 * null with a reason if a required step fails. Inputs wait in a queue until stepFrame stamps,
 * announces, applies and logs them, steps the world and runs the frame callbacks. The resulting
 * log is what a recording is written from.
 */
#include "app/runner/game_session.h"

#include "app/runner/call_argument.h"
#include "app/runner/register_game_types.h"
#include "app/runner/script_player.h"
#include "mission/progress.h"
#include "platform/all/content_assets.h"
#include "platform/all/platform_types.h"
#include "platform/packages/ad_provider.h"
#include "platform/core/screen.h"
#include "platform/nav/navigation_system.h"
#include "platform/scene/scene_providers.h"
#include "platform/store/current_settings.h"
#include "platform/store/data_directory.h"
#include "platform/store/data_directory_lock.h"
#include "platform/store/store_system.h"
#include "platform/ui/ui_system.h"

namespace mg {

void registerEverything() {
    registerPlatformTypes();
    registerGameTypes();
}

std::unique_ptr<GameSession> GameSession::create(const SessionOptions& options, std::string& error) {
    registerEverything();
    std::unique_ptr<GameSession> s(new GameSession());
    s->options_ = options;
    if (s->options_.fps < 1 || s->options_.fps > 1000) {
        error = "frames per second must lie in 1..1000";
        return nullptr;
    }
    const std::filesystem::path dataDir = options.dataDir.empty() ? defaultDataDirectory() : options.dataDir;
    // The lock is taken before the store is opened and then kept in the session, so it covers the
    // whole play. On a later failure the early return destroys the session and the lock with it.
    auto locked = DataDirectoryLock::acquire(dataDir);
    if (!locked.lock) {
        error = locked.error;
        return nullptr;
    }
    s->lock_ = std::move(locked.lock);
    auto opened = SettingsStore::open(defaultStorePath(dataDir));
    if (!opened.store) {
        error = "cannot open the saved progress: " + opened.error;
        return nullptr;
    }
    s->store_ = std::move(opened.store);
    if (const auto level = options.levelForThisPlay) {
        // The unlocked level is only ever raised: with 5 unlocked, playing level 3 leaves 5, while
        // with 2 unlocked, playing level 4 makes it 4 for this run. The selected level is set in
        // both cases.
        if (s->store_->getInt(store_keys::UnlockedLevel) < *level) s->store_->setForThisRun(store_keys::UnlockedLevel, *level);
        s->store_->setForThisRun(store_keys::SelectedLevel, *level);
    }
    s->scenes_ = std::make_shared<ContentSceneProvider>(options.contentDir.empty() ? ContentSceneProvider::defaultContentDirectory()
                                                                                   : options.contentDir);
    WorldConfig config;
    config.seed = options.seed;
    s->world_ = std::make_unique<World>(config);
    s->world_->log().setEcho(false, options.echoLogProblems);
    if (options.logSink) s->world_->log().addSink(options.logSink);
    s->world_->setSceneProvider(s->scenes_);
    // The world receives a plain pointer and does not own the store, which is why the destructor
    // must release the world first.
    setCurrentSettings(*s->world_, s->store_.get());
    installPlatformSystems(*s->world_);
    // The content's materials, clip lengths and sprite looks; content without a catalogue (a test's) has none.
    if (const auto file = assetCatalogueFile(s->scenes_->contentDirectory()); std::filesystem::exists(file)) {
        const AssetCatalogue catalogue = loadAssetCatalogue(file);
        for (const std::string& e : catalogue.errors) s->world_->log().warning("content: " + e);
        declareAssets(*s->world_, catalogue);
    }
    if (options.initializeAds) adsOf(*s->world_).initialize();
    // Levels keep their navigation meshes beside the progress, so a level's mesh is built once, not every run.
    if (auto* nav = s->world_->system<NavigationSystem>())
        nav->setDiskCache(options.navMeshCacheDir.empty() ? dataDir / "navmesh-cache" : options.navMeshCacheDir);
    // Loading comes last, so the scene starts with its settings, systems, declared assets and
    // navigation cache in place.
    if (!s->world_->loadSceneNow(options.firstScene)) {
        error = "cannot load the first scene \"" + options.firstScene + "\" from " + s->scenes_->contentDirectory().string();
        return nullptr;
    }
    return s;
}

GameSession::~GameSession() {
    world_.reset();  // before the store it plays with
    store_.reset();
}

StoreSystem& GameSession::storeSystem() { return installStore(*world_); }

SaveResult GameSession::saveBeforeExit() { return store_->save(); }

void GameSession::give(InputEvent event) {
    // Any frame number the caller set is overwritten: an input belongs to the next frame to be
    // stepped. It has no effect until stepFrame runs.
    event.frame = world_->frameCount() + 1;
    pending_.push_back(std::move(event));
}

void GameSession::apply(const InputEvent& e) {
    InputState& in = world_->input();
    UiSystem* ui = world_->system<UiSystem>();
    switch (e.kind) {
        case InputEvent::KeyDown: in.queueKeyDown(e.name); break;
        case InputEvent::KeyUp: in.queueKeyUp(e.name); break;
        case InputEvent::MouseMove: in.queueMouseMove(Vec2(e.a, e.b)); break;
        case InputEvent::MouseButton: in.queueMouseButton(static_cast<int>(e.a), e.b != 0); break;
        case InputEvent::Press:
            // The warning also covers a world without a UI system, where the object may exist but
            // nothing can press it.
            if (GameObject* target = world_->find(e.name); target && ui) ui->press(*target);
            else world_->log().warning("press: no active object at " + e.name);
            break;
        case InputEvent::Tap:
            if (ui) ui->tapAt(Vec2(e.a, e.b));
            break;
        case InputEvent::Drag:
            if (ui) ui->dragFromTo(Vec2(e.a, e.b), Vec2(e.c, e.d));
            break;
        case InputEvent::Scroll: in.queueScroll(e.a); break;
        case InputEvent::ScreenSize:
            if (ui) ui->setScreenSize(Vec2(e.a, e.b));
            else screenOf(*world_).setSize(static_cast<int>(e.a), static_cast<int>(e.b));
            break;
        case InputEvent::ScreenDpi: screenOf(*world_).setDpi(e.a); break;
        case InputEvent::Touch:
            in.setTouchSupported(true);
            // For a touch, b carries the phase and c and d the position.
            in.queueTouch(static_cast<int>(e.a), Vec2(e.c, e.d), static_cast<TouchPhase>(static_cast<int>(e.b)));
            break;
        case InputEvent::Call: {
            // "Component.Operation" on the object at the path, the argument read as the operation takes it.
            const std::size_t dot = e.operation.rfind('.');
            std::string why = "no object at " + e.name;
            GameObject* target = findByPath(*world_, e.name);
            if (target && dot != std::string::npos)
                if (auto binding = resolveCall(*world_, *target, e.operation.substr(0, dot), e.operation.substr(dot + 1), e.argument, why)) {
                    callPersistent(binding->call, &binding->argument, *world_, "call " + e.name + " " + e.operation);
                    break;
                }
            world_->log().warning("call " + e.name + " " + e.operation + ": " + why);
            break;
        }
        case InputEvent::Stick:
            // The on-screen stick's axes as the game's stick registers them, and the keyboard-style names.
            for (const char* h : {"Horizontal", "Horizontall"}) in.setVirtualAxis(h, e.a);
            for (const char* v : {"Vertical", "Verticall"}) in.setVirtualAxis(v, e.b);
            break;
    }
}

void GameSession::stepFrame() {
    std::vector<InputEvent> now;
    // Swapping empties the queue first, so an input given by a callback during this frame waits
    // for the next one and cannot disturb the loop.
    now.swap(pending_);
    for (auto& e : now) {
        e.frame = world_->frameCount() + 1;
        // Callbacks run before the input is applied, so they see the world as it was without it.
        for (auto& cb : inputCallbacks_) cb(e);
        apply(e);
        inputLog_.push_back(e);
    }
    // With the count at 59, the inputs above are stamped 60 and this step completes frame 60. The
    // callbacks come afterwards, so the hashes taken in main describe the finished frame.
    world_->step(frameTime());
    for (auto& cb : frameCallbacks_) cb();
}

}  // namespace mg
