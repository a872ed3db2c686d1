// A random player with a fixed seed plays the bundled game for a long time: it taps the buttons a player can
// press, moves the stick, presses keys (escape included), plays levels for a while and goes home. Nothing may
// crash; the objects, live handles and memory measured at each return to the menu may not grow from the second
// return on; and the game may never sit in a state the player cannot leave.
//
// The suite runs a short soak (a few returns to the menu, at most a minute). MG_SOAK_SECONDS=N plays for N
// seconds instead, with no bound on the returns (docs/reliability.md); MG_SOAK_SEED changes the player.
#include "app/runner/game_session.h"
#include "app/runner/play_observer.h"
#include "platform/core/app_quit.h"
#include "platform/core/handle.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "reliability_support.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>

namespace mg {
namespace {

using reliability::Clock;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory in quarantine, so resident memory grows by design there; leaks are caught by
// its leak checker at exit instead.
constexpr bool kMeasureResidentMemory = false;
#else
constexpr bool kMeasureResidentMemory = true;
#endif

#if defined(__SANITIZE_ADDRESS__)
// Loading the gameplay scene (45 levels) is many times slower under the sanitizers: give the short run the time
// to reach the menu a few times there too.
constexpr std::chrono::seconds kShortSoak{240};
#else
constexpr std::chrono::seconds kShortSoak{45};
#endif

struct SoakLimits {
    std::chrono::seconds wall = kShortSoak;
    int menuReturns = 40;  // the short run stops after this many returns to the menu from a level
    std::uint32_t seed = 20240611;
};

SoakLimits soakLimits() {
    SoakLimits limits;
    if (const char* s = std::getenv("MG_SOAK_SECONDS"); s && std::atoi(s) > 0) {
        limits.wall = std::chrono::seconds(std::atoi(s));
        limits.menuReturns = 1'000'000;
    }
    if (const char* s = std::getenv("MG_SOAK_SEED"); s && *s) limits.seed = static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10));
    return limits;
}

constexpr int kFps = 60;
constexpr int kStuckFrames = 30 * kFps;       // no scene change and nothing to press for this long: stuck
constexpr int kLeaveLimitFrames = 60 * kFps;  // trying to go home from a level for this long: stuck
constexpr std::size_t kObjectGrowthBound = 4;
constexpr std::size_t kHandleGrowthBound = 16;
// The first play of each level warms its caches (navigation mesh, routine frames, the allocator's arenas); with the
// gameplay scene holding 45 levels that settles about 8.3 MiB above the second return to the menu, then stays flat.
constexpr long kResidentGrowthBoundKiB = 12 * 1024;

// The buttons a player could press now: visible, interactable and taking a press.
std::vector<GameObject*> pressableButtons(World& world) {
    std::vector<GameObject*> out;
    UiSystem* ui = world.system<UiSystem>();
    if (!ui) return out;
    for (Button* b : world.findObjectsOfType<Button>()) {
        GameObject& o = b->gameObject();
        if (b->isActiveAndEnabled() && b->isInteractable() && visibleOnScreen(o) && ui->pressProblem(o).empty())
            out.push_back(&o);
    }
    return out;
}

std::string describeState(World& world) {
    std::string text = fmt::format("scene \"{}\" at frame {}, time scale {}; active objects:", world.activeSceneName(),
                                   world.frameCount(), world.timeScale());
    int shown = 0;
    world.visit([&](GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        if (shown++ < 60) text += " " + o.path();
        return true;
    });
    // Why each active button cannot be pressed.
    UiSystem* ui = world.system<UiSystem>();
    text += "; buttons:";
    for (Button* b : world.findObjectsOfType<Button>()) {
        GameObject& o = b->gameObject();
        const std::string problem = ui ? ui->pressProblem(o) : "no UI";
        // Appended piece by piece: g++ 12 at -O3 reports a false -Wrestrict for "literal" + a temporary string.
        text += " ";
        text += o.path();
        text += b->isInteractable() ? " (interactable" : " (not interactable";
        if (!visibleOnScreen(o)) text += ", not on screen";
        if (!problem.empty()) {
            text += ", ";
            text += problem;
        }
        text += ")";
    }
    return text;
}

// Keeps what a stuck launch needs to be played again: the progress it started from and its inputs, as
// `mission-game --headless --data-dir DIR/data --replay DIR/stuck.rec` plays them.
class StuckReport {
public:
    explicit StuckReport(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

    void launched(const reliability::ScratchDirectory& scratch) {
        startProgress_ = scratch.path() / "launch-progress.db";
        std::error_code ec;
        std::filesystem::remove(startProgress_, ec);
        if (std::filesystem::exists(dataDir_ / "settings.db")) std::filesystem::copy_file(dataDir_ / "settings.db", startProgress_, ec);
    }

    // Writes the report and says where it is.
    std::string write(GameSession& session) const {
        const std::filesystem::path dir = std::filesystem::path(MG_BINARY_DIR) / "soak-stuck";
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir / "data", ec);
        if (std::filesystem::exists(startProgress_)) std::filesystem::copy_file(startProgress_, dir / "data" / "settings.db", ec);
        std::ofstream out(dir / "stuck.rec");
        out << "# soak: the launch that got stuck\n";
        for (const InputEvent& e : session.inputLog()) out << formatInputEvent(e) << "\n";
        out << "# frames " << session.world().frameCount() << "\n";
        std::string text = "; replay it: " + reliability::gameExecutable() + " --headless --data-dir " + (dir / "data").string() +
                           " --replay " + (dir / "stuck.rec").string() + "; the last inputs:";
        const auto& log = session.inputLog();
        for (std::size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i) text += " [" + formatInputEvent(log[i]) + "]";
        return text;
    }

private:
    std::filesystem::path dataDir_;
    std::filesystem::path startProgress_;
};

// Taps, stick moves and key presses chosen by a seeded generator; in a level it stays a while, then goes home.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint32_t seed) : rng_(seed) {}

    // Gives the inputs of the coming frame.
    void act(GameSession& session) {
        World& world = session.world();
        if (!keyToRelease_.empty()) {
            session.give(InputEvent{InputEvent::KeyUp, 0, keyToRelease_});
            keyToRelease_.clear();
        }
        if (world.activeSceneName() != scene_) {
            scene_ = world.activeSceneName();
            framesInScene_ = 0;
            stayFrames_ = between(5 * kFps, 20 * kFps);
        }
        ++framesInScene_;
        if (cooldown_-- > 0) return;
        cooldown_ = between(3, 20);
        if (scene_ == "1" && framesInScene_ > stayFrames_) {
            goHome(session);
            return;
        }
        const int roll = between(0, 99);
        if (roll < 55) {
            const auto buttons = pressableButtons(world);
            if (!buttons.empty()) press(session, *buttons[static_cast<std::size_t>(between(0, static_cast<int>(buttons.size()) - 1))]);
        } else if (roll < 75) {
            std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
            const float h = axis(rng_), v = axis(rng_);
            session.give(InputEvent{InputEvent::Stick, 0, {}, h, v});
        } else if (roll < 93) {
            // The back key leaves a menu screen (or quits from the main menu): rarer there, so that play goes on.
            static const char* const keys[] = {"space", "w", "a", "s", "d", "e", "f", "t", "v", "n", "0", "1", "escape"};
            const int last = static_cast<int>(std::size(keys)) - 1;
            const bool back = scene_ == "1" || between(0, 9) == 0;
            pressKey(session, keys[between(0, back ? last : last - 1)]);
        } else {
            session.give(InputEvent{InputEvent::Tap, 0, {}, static_cast<float>(between(0, 1919)), static_cast<float>(between(0, 1079))});
        }
    }

    bool leaving() const { return scene_ == "1" && framesInScene_ > stayFrames_; }
    int framesLeaving() const { return leaving() ? framesInScene_ - stayFrames_ : 0; }
    std::size_t presses() const { return presses_; }

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    void press(GameSession& session, GameObject& o) {
        session.give(InputEvent{InputEvent::Press, 0, o.path()});
        ++presses_;
    }
    void pressKey(GameSession& session, const std::string& key) {
        session.give(InputEvent{InputEvent::KeyDown, 0, key});
        keyToRelease_ = key;
    }

    // A home button if one shows, else the pause button that shows one, else any button (a panel in front of
    // the pause button has to be closed first), else the back key.
    void goHome(GameSession& session) {
        const auto buttons = pressableButtons(session.world());
        for (const char* wanted : {"Home", "Pause"})
            for (GameObject* b : buttons)
                if (b->name().find(wanted) != std::string::npos) {
                    press(session, *b);
                    return;
                }
        if (!buttons.empty() && between(0, 1) == 0) {
            press(session, *buttons[static_cast<std::size_t>(between(0, static_cast<int>(buttons.size()) - 1))]);
            return;
        }
        pressKey(session, "escape");
    }

    std::mt19937 rng_;
    std::string scene_;
    int framesInScene_ = 0;
    int stayFrames_ = 0;
    int cooldown_ = 0;
    std::string keyToRelease_;
    std::size_t presses_ = 0;
};

struct MenuSample {
    int returnNumber = 0;
    std::int64_t frames = 0;
    std::string levelsSincePrevious;
    std::size_t objects = 0;
    std::size_t handles = 0;
    long residentKiB = 0;
    std::size_t logLines = 0;  // the engine keeps recent log lines in memory, part of the resident memory
};

TEST(Soak, ARandomPlayerNeitherCrashesNorLeaksNorGetsStuck) {
    const SoakLimits limits = soakLimits();
    reliability::ScratchDirectory dir("soak");
    reliability::ErrorCounter errors;
    SessionOptions options;
    options.contentDir = reliability::contentDirectory();
    options.dataDir = dir.path() / "data";
    options.echoLogProblems = false;
    options.logSink = errors.sink();  // every launch's world counts
    std::string error;
    StuckReport report(options.dataDir);
    report.launched(dir);
    auto session = GameSession::create(options, error);
    ASSERT_TRUE(session) << error;

    RandomPlayer player(limits.seed);
    std::vector<MenuSample> samples;
    std::set<std::string> scenesSeen;
    std::map<int, int> levelPlays;
    std::string levelsSinceSample;
    std::string lastScene;
    int relaunches = 0;
    int framesWithoutWayOut = 0;
    std::int64_t totalFrames = 0;
    std::string stuck;
    const auto started = Clock::now();
    const std::int64_t frameLimit = static_cast<std::int64_t>(limits.wall.count()) * 200 * kFps;  // a bound if the clock stalls

    while (Clock::now() - started < limits.wall && static_cast<int>(samples.size()) < limits.menuReturns &&
           totalFrames < frameLimit) {
        player.act(*session);
        session->stepFrame();
        ++totalFrames;
        World& world = session->world();
        const std::string scene = world.activeSceneName();
        if (scene != lastScene) {
            scenesSeen.insert(scene);
            framesWithoutWayOut = 0;
            if (scene == "1") {
                const int level = session->store().getInt("key");
                ++levelPlays[level];
                levelsSinceSample += (levelsSinceSample.empty() ? "" : " ") + std::to_string(level);
            }
            if (scene == "Menu" && !levelsSinceSample.empty()) {
                samples.push_back(MenuSample{static_cast<int>(samples.size()) + 1, totalFrames, levelsSinceSample,
                                             world.objectCount(), world.handles().liveCount(), reliability::residentKiB(),
                                             world.log().lines().size()});
                levelsSinceSample.clear();
            }
            lastScene = scene;
        } else if (pressableButtons(world).empty()) {
            ++framesWithoutWayOut;
        } else {
            framesWithoutWayOut = 0;
        }
        if (framesWithoutWayOut > kStuckFrames) {
            stuck = "nothing to press and no scene change for 30 s: " + describeState(world) + report.write(*session);
            break;
        }
        if (player.framesLeaving() > kLeaveLimitFrames) {
            stuck = "the player could not leave the level for 60 s: " + describeState(world) + report.write(*session);
            break;
        }
        if (quitRequested(world)) {
            // The player quit; the next launch opens the same saved progress.
            clearQuitRequest(world);
            session.reset();
            report.launched(dir);
            session = GameSession::create(options, error);
            ASSERT_TRUE(session) << "relaunch after a quit: " << error;
            ++relaunches;
            lastScene.clear();
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    session.reset();

    std::cout << fmt::format("{:>6} {:>9} {:>8} {:>8} {:>10} {:>9}  levels played since the previous return\n", "return",
                             "frame", "objects", "handles", "RSS KiB", "log lines");
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A long soak shows its first and last returns.
        if (i == 10 && samples.size() > 20) std::cout << "   ...\n";
        if (i >= 10 && i + 10 < samples.size()) continue;
        const MenuSample& s = samples[i];
        std::cout << fmt::format("{:>6} {:>9} {:>8} {:>8} {:>10} {:>9}  {}\n", s.returnNumber, s.frames, s.objects, s.handles,
                                 s.residentKiB, s.logLines, s.levelsSincePrevious);
    }
    std::string levels;
    int plays = 0;
    for (const auto& [level, count] : levelPlays) {
        levels += fmt::format(" {}x{}", level, count);
        plays += count;
    }
    std::string scenes;
    for (const std::string& s : scenesSeen) scenes += " \"" + s + "\"";
    std::cout << fmt::format(
        "soak: seed {}, {:.1f} s, {} frames ({:.1f} min of play), {} presses, {} returns to the menu from a level, {} relaunches, "
        "{} level plays (level x plays:{}), scenes:{}, {} error lines logged\n",
        limits.seed, seconds, totalFrames, static_cast<double>(totalFrames) / kFps / 60, player.presses(), samples.size(),
        relaunches, plays, levels, scenes, errors.count());
    RecordProperty("menu_returns_from_a_level", static_cast<int>(samples.size()));
    RecordProperty("level_plays", plays);

    EXPECT_TRUE(stuck.empty()) << stuck;
    ASSERT_GE(samples.size(), 3u) << "the player reached the menu only " << samples.size() << " times in " << seconds
                                  << " s: too few returns to compare";
    EXPECT_GT(plays, 0) << "the random player never reached a level";
    const MenuSample& base = samples[1];
    for (std::size_t i = 2; i < samples.size(); ++i) {
        const MenuSample& s = samples[i];
        EXPECT_LE(s.objects, base.objects + kObjectGrowthBound) << "objects grew by return " << s.returnNumber;
        EXPECT_LE(s.handles, base.handles + kHandleGrowthBound) << "live handles grew by return " << s.returnNumber;
        if (kMeasureResidentMemory) {
            EXPECT_LE(s.residentKiB, base.residentKiB + kResidentGrowthBoundKiB)
                << "resident memory grew by return " << s.returnNumber;
        }
    }
}


// The episode test scenes (content/scenes/episode_*.json) are not reached from the menu: the same random player
// starts in each of them and plays for 90 s of game time, the episode starting again whenever the player leaves
// it, and may neither crash nor get stuck there.
std::vector<std::string> episodeScenes() {
    std::vector<std::string> out;
    const std::filesystem::path dir = reliability::contentDirectory() / "scenes";
    if (std::filesystem::exists(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            const std::string stem = e.path().stem().string();
            if (e.path().extension() == ".json" && stem.rfind("episode_", 0) == 0) out.push_back(stem);
        }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Soak, ARandomPlayerStartingInEachEpisodeSceneNeitherCrashesNorGetsStuck) {
    const SoakLimits limits = soakLimits();
    constexpr int kEpisodeFrames = 90 * kFps;
    for (const std::string& episode : episodeScenes()) {
        SCOPED_TRACE(episode);
        reliability::ScratchDirectory dir("soak-" + episode);
        SessionOptions options;
        options.echoLogProblems = false;
        options.contentDir = reliability::contentDirectory();
        options.dataDir = dir.path() / "data";
        options.firstScene = episode;
        StuckReport report(options.dataDir);
        report.launched(dir);
        std::string error;
        auto session = GameSession::create(options, error);
        ASSERT_TRUE(session) << error;
        RandomPlayer player(limits.seed);
        int framesWithoutWayOut = 0;
        int frames = 0;
        int restarts = 0;
        std::string stuck;
        for (; frames < kEpisodeFrames && !quitRequested(session->world()); ++frames) {
            player.act(*session);
            session->stepFrame();
            World& world = session->world();
            if (world.activeSceneName() != episode) {
                // Left for the menu (or a reload of the gameplay scene): the episode starts again.
                if (world.loadScene(episode)) ++restarts;
                framesWithoutWayOut = 0;
                continue;
            }
            framesWithoutWayOut = pressableButtons(world).empty() ? framesWithoutWayOut + 1 : 0;
            if (framesWithoutWayOut > kStuckFrames) {
                stuck = "nothing to press for 30 s: " + describeState(world) + report.write(*session);
                break;
            }
        }
        clearQuitRequest(session->world());
        std::cout << fmt::format("soak: {} played {} frames, {} presses, started again {} times after leaving it\n", episode,
                                 frames, player.presses(), restarts);
        session.reset();
        EXPECT_TRUE(stuck.empty()) << stuck;
    }
}

}  // namespace
}  // namespace mg
