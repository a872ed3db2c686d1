// The whole campaign played from a first run as a player plays it: the splash, the menu, the level select, the
// character and the difficulty, the loading screen, then each bundled level in order won by its own win script;
// after each level the saved progress and coins, the stars of the level-up popup, and, back on the level select
// through the menu, the next level's button shown, unlocked and highlighted. It covers every level that exists.
#include "platform/scene/field_json.h"

#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace mg::campaign_test {
namespace {

const fs::path kContent = fs::path(MG_SOURCE_DIR) / "content";

// Appended, not `"0" + std::to_string(level)`: g++ 12 at -O3 reports a false -Wrestrict for that.
std::string twoDigits(int level) {
    std::string digits = level < 10 ? "0" : "";
    digits += std::to_string(level);
    return digits;
}

std::string levelStem(int level) { return "level_" + twoDigits(level); }

std::string rootOf(int level) { return "Level" + twoDigits(level); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The levels 1..N that content/levels holds without a gap.
int bundledLevels() {
    int n = 0;
    while (fs::exists(kContent / "levels" / (levelStem(n + 1) + ".json"))) ++n;
    return n;
}

// Whether the level is a time trial (its LevelManager's isTimeTrial, wherever the level file sets it).
std::optional<bool> timeTrial(const Json& node) {
    if (node.is_object()) {
        if (auto it = node.find("isTimeTrial"); it != node.end() && it->is_boolean()) return it->get<bool>();
        for (const auto& [key, value] : node.items())
            if (auto found = timeTrial(value)) return found;
    } else if (node.is_array()) {
        for (const Json& value : node)
            if (auto found = timeTrial(value)) return found;
    }
    return std::nullopt;
}

bool isTimeTrial(int level) {
    return timeTrial(Json::parse(readFile(kContent / "levels" / (levelStem(level) + ".json")))).value_or(false);
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A level's win script as played inside the campaign: what it does in the level, without its own start (the
// campaign reaches the level through the level select) and without what it saves before it starts or checks of the
// coins' absolute amount (the campaign's coins are those the earlier levels paid), and ending where the script
// leaves the level through its level-up popup (the campaign leaves it its own way). `coinChange` is what the level
// adds to the coins as the script sees it: its last expected amount less the amount it starts with.
struct LevelPlay {
    std::string body;
    int coinChange = 100;
};

LevelPlay campaignPartOf(int level, std::string& problem) {
    const fs::path script = kContent / "playthroughs" / (levelStem(level) + "_win.play");
    std::ifstream in(script);
    if (!in) {
        problem = script.filename().string() + " is missing";
        return {};
    }
    LevelPlay play;
    std::optional<int> startCoins, endCoins;
    bool started = false;
    std::ostringstream body;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> w = words(line);
        if (w.size() >= 3 && w[0] == "start" && w[1] == "level") {
            if (w[2] != std::to_string(level)) problem = script.filename().string() + " starts level " + w[2];
            started = true;
            continue;
        }
        if (line.rfind("# args:", 0) == 0) {
            if (line.find("--level " + std::to_string(level)) != std::string::npos) started = true;
            continue;
        }
        if (w.size() >= 4 && w[0] == "set" && w[1] == "setting") {
            if (w[2] == "MoneyAmount") startCoins = std::atoi(w[3].c_str());
            continue;
        }
        if (w.size() >= 2 && w[0] == "press" && w[1].find("/LevelUpPopup/") != std::string::npos) break;
        const bool coinCheck = (w.size() >= 4 && (w[0] == "expect" || w[0] == "until") && w[1] == "setting" &&
                                w[2] == "MoneyAmount");
        if (coinCheck) {
            endCoins = std::atoi(w[3].c_str());
            continue;
        }
        body << line << "\n";
    }
    if (!started)
        problem = script.filename().string() + " must start its level with \"start level " + std::to_string(level) + "\"";
    if (endCoins) play.coinChange = *endCoins - startCoins.value_or(0);
    play.body = body.str();
    return play;
}

struct GameRun {
    int status = -1;
    std::string output;
    double seconds = 0;
};

GameRun play(const fs::path& data, const fs::path& script) {
    const fs::path log = data / "out.txt";
    const std::string cmd = std::string(MG_BINARY_DIR) + "/app/mission-game/mission-game --headless --quiet --data-dir " +
                            data.string() + " --navmesh-cache " + std::string(MG_BINARY_DIR) + "/navmesh-cache --script " +
                            script.string() + " >" + log.string() + " 2>&1";
    const auto began = std::chrono::steady_clock::now();
    const int raw = std::system(cmd.c_str());
    GameRun r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.output = readFile(log);
    return r;
}

// From the splash (or the menu) to level `level` on the gameplay scene, as the player goes: play, the level's
// button on the page the level select opens on (shown, unlocked, highlighted after a won level), the character on
// the first visit, the difficulty, the loading screen.
std::string roadTo(int level) {
    const std::string button = "LevelCanvas/LevelButtons/Level" + std::to_string(level);
    std::ostringstream s;
    s << "# Campaign: level " << level << "\n";
    s << "until scene Menu 5s\n";
    s << "press MenuCanvas/PlayButton\n";
    s << "until scene levelselecion 2s\n";
    s << "until setting openlevel " << level << " 2s\n";
    s << "wait 2 frames\n";  // the screen has started: icons, locks and the highlight are set
    s << "expect active " << button << "\n";
    s << "expect active " << button << "/Label\n";
    if (level > 1) s << "expect enabled " << button << " Animator\n";
    s << "press " << button << "\n";
    s << "until scene characterselection 2s\n";
    if (level == 1) {
        s << "press CharacterCanvas/GirlButton\n";
        s << "press CharacterCanvas/SelectGirl\n";
        s << "expect setting char 1\n";
        s << "until scene levelselecion 2s\n";
        s << "press " << button << "\n";
        s << "until scene characterselection 2s\n";
    }
    // Easy: the chaser of the school at night then closes in as in the level's own win script, which plays with
    // no difficulty chosen (the chaser reads that as easy).
    s << "press CharacterCanvas/EasyButton\n";
    s << "expect setting clowns 2\n";
    s << "until scene Loading 2s\n";
    s << "until scene 1 10s\n";
    s << "expect setting key " << level << "\n";
    return s.str();
}

// After the win: what was saved, the stars, and home to the menu through the level-up popup; after the last level
// its next-level button, which leaves the player on the level select.
std::string afterWin(int level, int coins, bool last) {
    const std::string popup = rootOf(level) + "/PopCanvas/LevelUpPopup";
    std::ostringstream s;
    s << "until active " << popup << " 5s\n";
    s << "expect setting openlevel " << level + 1 << "\n";
    s << "expect setting MoneyAmount " << coins << "\n";
    s << (isTimeTrial(level) ? "expect active " : "expect inactive ") << popup << "/Star1\n";
    if (last) {
        s << "press " << popup << "/Next\n";
        s << "until scene levelselecion 3s\n";
        s << "wait 1s\n";
        s << "expect scene levelselecion\n";
        s << "expect setting key " << level + 1 << "\n";
        s << "expect active LevelCanvas/LevelButtons/Level" << level << "\n";
    } else {
        s << "press " << popup << "/Home\n";
        s << "until scene Menu 3s\n";
    }
    return s.str();
}

TEST(Campaign, EveryLevelIsWonInOrderFromAFirstRunThroughTheMenus) {
    const int levels = bundledLevels();
    ASSERT_GT(levels, 0) << "no content/levels/level_01.json";
    const test_support::ScratchDirectory scratch("campaign");
    const fs::path& data = scratch.path();
    int coins = 0;
    double seconds = 0;
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE(rootOf(level));
        std::string problem;
        const LevelPlay part = campaignPartOf(level, problem);
        ASSERT_EQ(problem, "");
        coins += part.coinChange;
        const fs::path script = data / (levelStem(level) + "_campaign.play");
        std::ofstream(script) << roadTo(level) << part.body << afterWin(level, coins, level == levels);
        const GameRun r = play(data, script);
        seconds += r.seconds;
        ASSERT_EQ(r.status, 0) << "level " << level << " in the campaign:\n" << r.output << "\nscript:\n"
                               << readFile(script);
    }
    // Back on the level select after the last level: the screen opens on the last level's page with every
    // button unlocked.
    const fs::path last = data / "after_the_last_level.play";
    std::ofstream(last) << "until scene Menu 5s\npress MenuCanvas/PlayButton\nuntil scene levelselecion 2s\n"
                        << "expect active LevelCanvas/LevelButtons/Level" << levels << "\n"
                        << "expect active LevelCanvas/LevelButtons/Level" << levels << "/Label\n"
                        << "expect setting openlevel " << levels + 1 << "\n";
    const GameRun r = play(data, last);
    EXPECT_EQ(r.status, 0) << r.output;
    std::printf("campaign: %d levels won in %.1f s\n", levels, seconds);
}

}  // namespace
}  // namespace mg::campaign_test
