// mission-game: plays the game headless (a terminal, CI, a bug report) or in a window.
#include "app/runner/game_session.h"
#include "app/runner/input_log.h"
#include "app/runner/play_observer.h"
#include "app/runner/script_player.h"
#include "platform/core/app_quit.h"
#include "platform/core/registry.h"
#include "platform/packages/ad_provider.h"
#include "platform/scene/scene_providers.h"
#include "platform/scene/world_hash.h"
#include "platform/store/player_preferences.h"
#include "platform/store/settings_store.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <algorithm>
#include <sstream>

#ifdef MG_HAVE_WINDOW
#include "app/window/game_window.h"
#include "app/window/window_player.h"
#endif

using namespace mg;

namespace {

// A script or recording is far smaller; a bigger file is a mistake (a disk image, a log), not a play.
constexpr std::uintmax_t kMaxInputFileBytes = 64u << 20;

// The whole of a regular, readable file; `error` says why not ("is a directory", "does not exist", ...).
std::optional<std::string> readInputFile(const std::string& path, std::string& error) {
    // The error_code overloads keep these queries from throwing, so a failure becomes a message.
    // The tests run from the broadest question to the narrowest, which gives each refusal its own
    // wording. Links are followed, so a link to a regular file is accepted.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "does not exist";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        error = "is a directory, not a file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "is not a regular file";
        return std::nullopt;
    }
    // When the size cannot be read the limit is skipped and opening the file decides. The limit is
    // 64 << 20 = 67108864 bytes; a file of exactly that size passes, and >> 20 turns the limit
    // back into 64 for the message.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxInputFileBytes) {
        error = fmt::format("is {} bytes, more than the {} MiB a play may have", size, kMaxInputFileBytes >> 20);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream s;
    // For an empty file this insertion puts the fail state on the string stream, not on the input,
    // so the test of in.bad() passes and the caller gets an empty text rather than an error.
    s << in.rdbuf();
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return s.str();
}

// A word as a script writes it: quoted when it holds spaces or quotes.
std::string quotedWord(const std::string& word) {
    // An empty word needs quotes as well, or it would vanish from its line. A tab, a backslash or
    // a # also forces them.
    if (!word.empty() && word.find_first_of(" \t\"\\#") == std::string::npos) return word;
    std::string out = "\"";
    for (char c : word) {
        // Only quotes and backslashes are escaped inside the quotes: the word a"b becomes "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Reads the registry, so registration must come first. A class gives one line, with its base after
// a colon when it has one and "-" in place of an empty list of fields or operations.
void listComponents() {
    for (const ClassInfo* c : Registry::global().classes()) {
        std::string line = c->name;
        if (c->base) line += " : " + c->base->name;
        std::vector<std::string> fields, ops;
        for (const auto& f : c->fields) {
            std::string detail = f.typeDetail ? f.typeDetail() : std::string();
            // A detail that already opens with a brace is printed as it is; another one gets
            // square brackets, and an empty one adds nothing after the type name.
            if (!detail.empty() && detail[0] != '{') detail = "[" + detail + "]";
            fields.push_back(f.name + " (" + f.typeName + (detail.empty() ? "" : " " + detail) + ")");
        }
        for (const auto& o : c->operations)
            ops.push_back(o.name + "(" + (o.argument == ValueKind::None ? "" : kindName(o.argument)) + ")" + (o.isRoutine ? " routine" : ""));
        line += "  fields: " + (fields.empty() ? std::string("-") : fmt::format("{}", fmt::join(fields, ", ")));
        line += "  operations: " + (ops.empty() ? std::string("-") : fmt::format("{}", fmt::join(ops, ", ")));
        std::cout << line << "\n";
    }
}

// Level roots in the gameplay scene: the length of the loader's list.
int levelCount(ContentSceneProvider& scenes) {
    // When scene "1" is missing or has no JSON the count is 0, and main then refuses every level
    // number.
    auto doc = scenes.document("1");
    if (!doc || !doc->json()) return 0;
    int count = 0;
    // The walk is a std::function because it calls itself for the children, which a lambda held in
    // a plain auto variable cannot do by name. Each matching list overwrites count, so if several
    // exist the last one visited decides; they are not added up.
    std::function<void(const Json&)> walk = [&](const Json& objects) {
        if (!objects.is_array()) return;
        for (const auto& o : objects) {
            if (!o.is_object()) continue;
            if (o.contains("components") && o["components"].is_array())
                for (const auto& c : o["components"])
                    if (c.is_object() && c.value("type", "") == "lvl" && c.contains("fields") && c["fields"].contains("lvls") &&
                        c["fields"]["lvls"].is_array())
                        count = static_cast<int>(c["fields"]["lvls"].size());
            if (o.contains("children")) walk(o["children"]);
        }
    };
    walk((*doc->json())["objects"]);
    return count;
}

// Why a file could not be written at `path`, checked before the play so that its end is not lost; "" when it can.
std::string outputPathProblem(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return path.string() + " is a directory";
    // A bare name such as run.log has an empty parent path, which stands for the current folder.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
    // An existing file must itself be writable, while a new one needs a folder that can be
    // written. The probe neither creates nor truncates anything, so a play that is refused later
    // leaves an old recording as it was.
    if (fs::exists(path, ec) ? ::access(path.c_str(), W_OK) != 0 : ::access(folder.c_str(), W_OK) != 0)
        return "cannot write " + path.string() + ": permission denied";
    return {};
}

// A window size written WxH, each side from 160 to 16384 pixels.
std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to catch trailing text: "1280x720" converts three items and
    // passes, "1280x720p" converts four and "1280" only one, so both are refused. A sign is
    // accepted by %d, which leaves negative sides to the range test below.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
    if (w < 160 || h < 160 || w > 16384 || h > 16384) return std::nullopt;
    return std::pair{w, h};
}

}  // namespace

// Runs in stages: parse and check the command line, load a script or recording, settle the start,
// create the session, play, compare hashes, print the summary, save, and write the recording.
// Status 2 means a refused request, a failed setup or an unwritten recording, 1 a diverged replay
// and 3 unsaved progress; a script or window play can supply its own status.
int main(int argc, char** argv) {
    // Every class is known before anything runs; the registry is frozen from here on.
    registerEverything();
    // GameSession::create calls registerEverything again after this freeze, so registration has to
    // tolerate being repeated.
    Registry::global().freeze();
    CLI::App app{"mission-game: the mission game, headless or in a window"};
    app.set_version_flag("--version", std::string("mission-game ") + MG_VERSION);
    bool headless = false, window = false, listOnly = false, quiet = false, fullscreen = false, testKeys = false;
    std::string windowSize;
    std::string scriptFile, recordFile, replayFile, dataDir, contentDir, navMeshCacheDir, firstScene = "Splash";
    // Optional, because "not given" must differ from any number: a script or recording may supply
    // the level only where the command line did not.
    std::optional<int> level;
    std::uint32_t seed = 1;
    // Left empty when --frames is absent, which means no extra frames after a script but 600
    // frames for a play without script or recording.
    std::optional<long long> maxFrames;
    int fps = 60;
    app.add_flag("--headless", headless, "play without a window (the default when no window is built)");
#ifdef MG_HAVE_WINDOW
    app.add_flag("--window", window, "play in a window");
    app.add_flag("--fullscreen", fullscreen, "with --window: start in fullscreen (F11 toggles it)");
    app.add_option("--size", windowSize, "with --window: the window's size WxH (default 1280x720)");
    app.add_flag("--test-keys", testKeys, "with --window: 0 gives up and 1 wins the level (always on headless)");
#endif
    app.add_option("--script", scriptFile, "play-through script to play (see docs/playthrough-scripts.md)");
    app.add_option("--level", level, "start level N directly (through the loading screen), unlocked for this play only");
    app.add_option("--data-dir", dataDir, "directory of the saved progress (default: the user's data directory)");
    app.add_option("--navmesh-cache", navMeshCacheDir,
                   "directory of the built navigation meshes (default: navmesh-cache in the data directory)");
    app.add_option("--content-dir", contentDir, "directory of the scenes (default: the bundled content)");
    app.add_option("--scene", firstScene, "first scene to load")->capture_default_str();
    app.add_option("--seed", seed, "seed of the random numbers")->capture_default_str();
    app.add_option("--frames", maxFrames, "frames to play (after the script, or in all without one; default 600)")
        ->check(CLI::Range(1LL, static_cast<long long>(kMaxPlayFrames)));
    app.add_option("--fps", fps, "frames per second of the simulated clock")->capture_default_str()->check(CLI::Range(1, 1000));
    app.add_option("--record", recordFile, "write every input with its frame to FILE");
    app.add_option("--replay", replayFile, "play the inputs recorded in FILE");
    std::string screenshotFile;
#ifdef MG_HAVE_WINDOW
    app.add_option("--screenshot", screenshotFile, "with --window: write a PNG after the script and --frames frames, then exit");
#endif
    app.add_flag("--list-components", listOnly, "list every component class with its fields and operations");
    app.add_flag("--quiet", quiet, "print only the summary");
    // A usage mistake is one line on stderr and status 2, as command-line programs do; --help and --version exit 0.
    auto usageError = [](const std::string& what) {
        std::cerr << "mission-game: " << what << " (see --help)\n";
        return 2;
    };
    // The help and version exceptions derive from ParseError in CLI11, so their handlers must
    // stand before it; otherwise --help would be reported as a usage mistake.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return usageError(e.what());
    }
    if (headless && window) return usageError("--headless and --window cannot be used together");
    // These options do nothing without a window, so giving one is refused instead of ignored. In a
    // build without window support they are not registered, the variables keep their defaults, and
    // the loop finds nothing.
    if (!window) {
        for (const auto& [given, name] : {std::pair{fullscreen, "--fullscreen"}, std::pair{!windowSize.empty(), "--size"},
                                          std::pair{testKeys, "--test-keys"}, std::pair{!screenshotFile.empty(), "--screenshot"}})
            if (given) return usageError(std::string(name) + " needs --window");
    }
    std::optional<std::pair<int, int>> size;
    // The condition both fills size and tests it. Without --size it stays empty, and the window
    // later takes the player's kept width and height.
    if (!windowSize.empty() && !(size = parseWindowSize(windowSize)))
        return usageError("--size takes WxH, each side 160 to 16384 pixels, not \"" + windowSize + "\"");
#ifdef MG_HAVE_WINDOW
    if (window)
        if (const std::string problem = windowUnavailable(); !problem.empty()) {
            std::cerr << "mission-game: " << problem << "\n";
            return 2;
        }
#endif
    // An empty name means the output was not asked for. Both files are written only at or after
    // the end of the play, hence the check here.
    for (const std::string& output : {recordFile, screenshotFile})
        if (!output.empty())
            if (const std::string problem = outputPathProblem(output); !problem.empty()) {
                std::cerr << "mission-game: " << problem << "\n";
                return 2;
            }

    // Listing needs just the registry, so it returns before any session exists and without taking
    // the data directory's lock.
    if (listOnly) {
        listComponents();
        return 0;
    }
    if (!scriptFile.empty() && !replayFile.empty()) {
        std::cerr << "mission-game: --script and --replay cannot be used together\n";
        return 2;
    }

    // Everything the command line names is checked before the progress store is opened, so a mistake never
    // touches the player's progress.
    std::optional<PlayScript> script;
    if (!scriptFile.empty()) {
        std::string why;
        auto text = readInputFile(scriptFile, why);
        if (!text) {
            // The reasons from readInputFile are written as predicates, so that they complete this
            // sentence after "it".
            std::cerr << "mission-game: cannot read the script " << scriptFile << ": it " << why << "\n";
            return 2;
        }
        auto parsed = parsePlayScript(*text, scriptFile);
        if (!parsed.script) {
            for (const auto& e : parsed.errors) std::cerr << e << "\n";
            return 2;
        }
        // A script that only sets a start or some settings parses without error but holds no
        // command, and is refused here.
        if (parsed.script->lines.empty()) {
            std::cerr << "mission-game: the script " << scriptFile << " has nothing to play (no command in it)\n";
            return 2;
        }
        script = std::move(parsed.script);
    }
    std::vector<InputEvent> replay;
    std::string startLines;
    std::optional<PlayScript> replayStart;
    std::vector<std::pair<std::int64_t, std::uint64_t>> recordedHashes;
    // -1 marks that there is no recording. A replay of zero or more frames is recognised below by
    // a value of at least 0, even when it holds no input.
    long long recordedFrames = -1;
    if (!replayFile.empty()) {
        std::string why;
        auto text = readInputFile(replayFile, why);
        if (!text) {
            std::cerr << "mission-game: cannot read the recording " << replayFile << ": it " << why << "\n";
            return 2;
        }
        auto parsed = parseInputLog(*text, replayFile);
        if (!parsed.errors.empty()) {
            for (const auto& e : parsed.errors) std::cerr << e << "\n";
            return 2;
        }
        // No input is acceptable when the frame count is known: such a recording replays as that
        // many idle frames.
        if (parsed.events.empty() && !parsed.frames) {
            std::cerr << "mission-game: the recording " << replayFile
                      << " has nothing to replay (no input and no '# frames' line)\n";
            return 2;
        }
        // Where the recorded play started and what it started with, as a script says it.
        std::istringstream lines(*text);
        // rfind with position 0 tests for a prefix, and substr(2) drops the "# ". So "# start
        // level 3" becomes "start level 3", which the script parser understands. The hash and
        // frame lines are left to parseInputLog.
        for (std::string l; std::getline(lines, l);)
            if (l.rfind("# start ", 0) == 0 || l.rfind("# set setting ", 0) == 0) startLines += l.substr(2) + "\n";
        if (!startLines.empty()) {
            auto start = parsePlayScript(startLines, replayFile);
            if (!start.script) {
                for (const auto& e : start.errors) std::cerr << e << "\n";
                return 2;
            }
            replayStart = std::move(start.script);
        }
        // The length must be taken before the events are moved out of parsed.
        recordedFrames = replayLength(parsed);
        replay = std::move(parsed.events);
        recordedHashes = std::move(parsed.hashes);
    }
    // A replay starts where its recording started, unless the command line says otherwise.
    if (replayStart) {
        // The level from the command line comes first, then the recorded level, and the recorded
        // scene only if there is still no level. firstScene has a default, so its value cannot
        // tell whether --scene was given; app.count can.
        if (!level && replayStart->startLevel) level = replayStart->startLevel;
        if (!level && replayStart->startScene && app.count("--scene") == 0) firstScene = *replayStart->startScene;
    }
    // Script and replay exclude each other, so at most one of them supplies settings. The list is
    // used twice: to fill the store before the play and to head a new recording.
    const std::vector<ScriptSetting> startSettings =
        script ? script->settings : replayStart ? replayStart->settings : std::vector<ScriptSetting>{};
    // A script may say where its play starts and which saved values it starts with.
    if (script && script->startLevel) {
        // Naming the same level twice is no conflict: a script for level 3 accepts --level 3 and
        // refuses --level 4.
        if (level && *level != *script->startLevel) {
            std::cerr << fmt::format("mission-game: the script starts level {} but --level {} was given\n", *script->startLevel, *level);
            return 2;
        }
        level = script->startLevel;
    }
    if (script && script->startScene) {
        // By now level may also hold the script's own start level, so a start scene is refused
        // beside a level from either source. Repeating the script's scene with --scene is allowed.
        if (level || (app.count("--scene") > 0 && firstScene != *script->startScene)) {
            std::cerr << "mission-game: the script starts in the scene \"" << *script->startScene
                      << "\" but the command line starts elsewhere\n";
            return 2;
        }
        firstScene = *script->startScene;
    }
    // Checked after the sources are merged, so a level from the command line, a script or a
    // recording meets the same limits. A level play enters through the "Loading" scene, which
    // replaces any scene named with --scene.
    if (level) {
        ContentSceneProvider scenes(contentDir.empty() ? ContentSceneProvider::defaultContentDirectory() : std::filesystem::path(contentDir));
        const int count = levelCount(scenes);
        if (*level < 1 || *level > count) {
            std::cerr << fmt::format("mission-game: there is no level {} (the bundled game has {} level{})\n", *level, count,
                                     count == 1 ? "" : "s");
            return 2;
        }
        firstScene = "Loading";
    }

    SessionOptions options;
    options.contentDir = contentDir;
    options.dataDir = dataDir;
    options.navMeshCacheDir = navMeshCacheDir;
    options.seed = seed;
    options.fps = fps;
    options.firstScene = firstScene;
    // The chosen level must be playable: it is unlocked for this play, as the level select would have, but the
    // player's save is not raised by it.
    options.levelForThisPlay = level;
    // Only a play that begins past "Splash" has the session initialize the ads; a play from
    // "Splash" leaves that step out of GameSession::create.
    options.initializeAds = firstScene != "Splash";

    // This store is a separate object that is gone before GameSession::create opens the same path,
    // so saving is what carries the values into the play. Unlike the chosen level, these settings
    // are written to the saved progress.
    if (!startSettings.empty()) {
        auto opened = SettingsStore::open(defaultStorePath(dataDir.empty() ? defaultDataDirectory() : std::filesystem::path(dataDir)));
        if (!opened.store) {
            std::cerr << "mission-game: cannot open the saved progress: " << opened.error << "\n";
            return 2;
        }
        for (const ScriptSetting& setting : startSettings) {
            // An integer, else a number, else a text, as the game reads the key.
            const std::string& v = setting.value;
            // The whole word must be consumed for a number to count. "12" is an integer; "1.5"
            // stops at the dot and is tried as a float; "99999999999" overflows int and becomes a
            // float as well; "1.5x" fails both and stays text.
            int asInt = 0;
            float asFloat = 0;
            const char* end = v.data() + v.size();
            if (auto [p, ec] = std::from_chars(v.data(), end, asInt); ec == std::errc() && p == end && !v.empty())
                opened.store->setInt(setting.key, asInt);
            else if (auto [q, ec2] = std::from_chars(v.data(), end, asFloat); ec2 == std::errc() && q == end && !v.empty())
                opened.store->setFloat(setting.key, asFloat);
            else
                opened.store->setString(setting.key, v);
        }
        if (auto saved = opened.store->save(); !saved.ok) {
            std::cerr << "mission-game: cannot save the script's settings: " << saved.error << "\n";
            return 2;
        }
    }
    std::string error;
    auto session = GameSession::create(options, error);
    if (!session) {
        std::cerr << "mission-game: " << error << "\n";
        return 2;
    }
    auto print = [quiet](const std::string& line) {
        if (!quiet) std::cout << line << "\n";
    };
    session->world().log().setEcho(false, false);
    // The observer only prints, so a quiet play does without it (walking the world after every frame costs more
    // than the frame).
    std::optional<PlayObserver> observer;
    if (!quiet) {
        observer.emplace(*session, print);
        session->onFrame([&] { observer->afterFrame(); });
        session->onInput([&](const InputEvent& e) { observer->inputApplied(e); });
        // Called once by hand, since no frame has been stepped yet: the observer thus sees the
        // state that create left, with the first scene loaded.
        observer->afterFrame();
    }

    // A hash every second of a recorded or replayed play lets a diverging replay say where it went another way;
    // other plays only hash their last frame.
    std::vector<std::pair<std::int64_t, std::uint64_t>> hashes;
    if (!recordFile.empty() || !replayFile.empty()) {
        // The larger of the two lengths sizes the list, with 16 entries to spare: 600 frames
        // reserve 600 / 60 + 16 = 26. It is only a reserve, so a longer play still fits.
        hashes.reserve(static_cast<std::size_t>(std::max<long long>(recordedFrames, maxFrames.value_or(600)) / 60 + 16));
        session->onFrame([&] {
            const std::int64_t f = session->world().frameCount();
            // The interval is 60 frames whatever --fps says, so at 30 frames per second a hash
            // covers two seconds. A recording and its replay must use the same interval, or the
            // replay has no hash to compare at the recorded frames.
            if (f % 60 == 0) hashes.emplace_back(f, worldHash(session->world()));
        });
    }

    int status = 0;
#ifdef MG_HAVE_WINDOW
    if (window) {
        WindowOptions w;
        w.screenshotFile = screenshotFile;
        if (maxFrames) w.screenshotFrames = static_cast<int>(*maxFrames);
        if (maxFrames) w.maxFrames = *maxFrames;
        // The player's kept display settings, unless the command line says otherwise for this play.
        const PlayerPreferences kept = loadPreferences(session->world());
        // The flag can only turn fullscreen on; without it the kept setting decides.
        w.fullscreen = fullscreen || kept.fullscreen;
        std::tie(w.width, w.height) = size ? *size : std::pair{kept.windowWidth, kept.windowHeight};
        w.frameTime = kept.frameTime;
        w.testKeys = testKeys;
        status = runWindow(*session, script ? &*script : nullptr, w);
    }
#endif
    if (window) {
        // played in the window; the recording and summary below still apply
    } else if (script) {
        ScriptPlayer player(*session);
        // A failed script does not end the program here. Its status is kept, and the summary, the
        // save and the recording still follow.
        ScriptOutcome outcome = player.play(*script);
        if (!outcome.ok) {
            std::cerr << outcome.failure << "\n";
            status = outcome.status;
        }
        if (maxFrames) for (long long i = 0; i < *maxFrames && !quitRequested(session->world()); ++i) session->stepFrame();
    } else if (!replay.empty() || recordedFrames >= 0) {
        std::size_t next = 0;
        const long long total = recordedFrames;
        // Inputs are handed over just before the frame they belong to: at frame count 0 the events
        // of frame 1 are given, then the frame is stepped. The index moves only on an equal frame
        // number, so the events must be in ascending order; one with a frame already past would
        // hold back all that follow.
        while (session->world().frameCount() < total) {
            const std::int64_t coming = session->world().frameCount() + 1;
            for (; next < replay.size() && replay[next].frame == coming; ++next) session->give(replay[next]);
            session->stepFrame();
        }
    } else {
        const long long frames = maxFrames.value_or(600);
        for (long long i = 0; i < frames && !quitRequested(session->world()); ++i) session->stepFrame();
    }

    if (quitRequested(session->world())) print(fmt::format("[{:>6}] the game quit", session->world().frameCount()));
    // Taken once, before saving, and used for the comparison, the summary and the last hash line
    // of the recording.
    const std::uint64_t finalHash = worldHash(session->world());
    if (!recordedHashes.empty()) {
        // A replay of 130 frames has hashes for 60 and 120 in the list and for 130 as the final
        // one. A recorded frame found in neither place counts as "not reached". The search ends at
        // the first difference, because that is where the replay went another way.
        for (const auto& [frame, hash] : recordedHashes) {
            std::optional<std::uint64_t> now;
            if (frame == session->world().frameCount()) now = finalHash;
            for (const auto& [f, h] : hashes)
                if (f == frame) now = h;
            if (!now || *now != hash) {
                std::cerr << fmt::format("replay diverged: the world differs at frame {} (recorded {:016x}, now {})\n", frame,
                                         hash, now ? fmt::format("{:016x}", *now) : std::string("not reached"));
                status = 1;
                break;
            }
        }
    }
    std::cout << fmt::format("frames {}  scene \"{}\"  hash {:016x}\n", session->world().frameCount(),
                             session->world().activeSceneName(), finalHash);
    // The play is over: what the game changed must be on disk, or the player hears why not.
    if (const SaveResult saved = session->saveBeforeExit(); !saved.ok) {
        std::cerr << "mission-game: progress not saved: " << saved.error << "\n";
        // This replaces a script failure or a divergence as the exit status, but the recording is
        // still written below.
        status = 3;
    }
    if (!recordFile.empty()) {
        std::ofstream out(recordFile);
        out << "# mission-game input recording\n";
        // The level has to be tested first: in a level play firstScene is "Loading", and recording
        // that name would lose which level was chosen. A start at "Splash" writes no line, since a
        // replay begins there by default. The wording must match the prefixes that the replay code
        // searches for.
        if (level) out << "# start level " << *level << "\n";
        else if (firstScene != "Splash") out << "# start scene " << quotedWord(firstScene) << "\n";
        for (const ScriptSetting& setting : startSettings)
            out << "# set setting " << quotedWord(setting.key) << " " << quotedWord(setting.value) << "\n";
        for (const auto& e : session->inputLog()) out << formatInputEvent(e) << "\n";
        for (const auto& [frame, hash] : hashes) out << fmt::format("# hash {} {:016x}\n", frame, hash);
        out << fmt::format("# hash {} {:016x}\n", session->world().frameCount(), finalHash);
        // The total keeps the idle frames after the last input, which the event lines alone could
        // not show.
        out << "# frames " << session->world().frameCount() << "\n";
        // One test covers opening and the writes so far, because a stream that failed to open
        // stays failed. The return replaces whatever status the play had.
        if (!out) {
            std::cerr << "mission-game: could not write the recording " << recordFile << "\n";
            return 2;
        }
    }
    return status;
}
