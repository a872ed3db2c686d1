// The loading screen, the level loader of the gameplay scene, the house choice and the level dressing.
#include "front_end_fixture.h"
#include "mission/level_roles.h"

#include "frontend/loading_bar_script.h"
#include "mission/changehouse.h"
#include "mission/level_manager.h"

#include <fmt/format.h>

namespace mg::frontend_test {
namespace {

// Follows the path from the loading bar to a running level: the bar's fill, the scene load, the
// choice of one level root, then the house and the textures that go with the level. `Loading`
// swaps in filler scenes to control how long a load takes, `Loader` edits or reads the real
// gameplay scene, and `Houses` builds a tiny one. Several checks sit between `open` and the first
// `step`, since that gap separates what happens on loading from what happens on starting.
TEST(LoadingBarFill, IsThreeTimesTheProgressAtMostOne) {
    const struct {
        float progress, fill;
    } cases[] = {{0.0f, 0.0f}, {0.1f, 0.3f}, {0.2f, 0.6f}, {0.3f, 0.9f}, {1.0f / 3.0f, 1.0f}, {0.5f, 1.0f}, {0.9f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(loadingBarFill(c.progress), c.fill, 1e-6f) << c.progress;
}

// A stand-in gameplay scene of `objects` objects: at 64 objects a frame, 9 x 64 objects report 0.1 per frame.
Json gameplayOf(int objects) {
    Json filler = Json::array();
    for (int i = 0; i < objects; ++i) filler.push_back({{"name", "Filler" + std::to_string(i)}});
    return {{"scene", "1"}, {"objects", filler}};
}

class Loading : public FrontEnd {
protected:
    float fill() const { return component<Image>("LoadingCanvas/LoadingBar").fillAmount(); }
};

// 576 objects at 64 a frame keep the load going long enough to see the bar grow and then stay full
// before the scene switches.
TEST_F(Loading, BarFollowsThreeTimesTheReportedProgress) {
    replaceScene("1", gameplayOf(9 * 64));
    open("Loading");
    EXPECT_EQ(fill(), 0.0f);
    step();  // starts; the load is asked for one frame later
    EXPECT_FALSE(world.log().contains("Pro :"));
    step();
    EXPECT_TRUE(logged("Pro :0"));
    EXPECT_EQ(fill(), 0.0f);
    // Reported progress runs 0.1, 0.2, 0.3, 0.4, 0.5; tripled, the last two pass 1 and are capped.
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    for (float f : expected) {
        step();
        ASSERT_EQ(world.activeSceneName(), "Loading");
        EXPECT_NEAR(fill(), f, 1e-5f);
    }
    ASSERT_TRUE(stepUntilScene("1", 10));
    // The progress line is written once per load request, not once per frame.
    EXPECT_EQ(world.log().count("Pro :"), 1u);
}

// The button is pressed before the screen's own delayed request goes out, so two loads of scene
// "1" are asked for. Both are logged, yet the serial rises by one, so the gameplay scene is not
// entered twice.
TEST_F(Loading, LoadButtonAsksForTheSameSceneAgainAndBothEndInOneSwitch) {
    replaceScene("1", gameplayOf(4 * 64));
    open("Loading");
    step();
    component<LoadingBarScript>("Loader").LoadButton();
    const std::uint64_t serial = world.sceneSerial();
    ASSERT_TRUE(stepUntilScene("1", 20));
    EXPECT_EQ(world.log().count("Pro :"), 2u);
    EXPECT_EQ(world.sceneSerial(), serial + 1);
}

// ---- the level loader ----

class Loader : public FrontEnd {
protected:
    // Opens three levels for all tests of this fixture; a test that needs more overwrites the
    // value.
    void SetUp() override {
        FrontEnd::SetUp();
        settings::setInt(world, "openlevel", 3);
    }
    // Tests for existence first, so a scene that lacks one of the roots gives a shorter list
    // instead of a failed lookup.
    std::vector<std::string> activeLevelRoots() const {
        std::vector<std::string> names;
        for (const char* root : {"Level01", "Level02", "Level03"})
            if (find(root) && find(root)->activeSelf()) names.push_back(root);
        return names;
    }
    // Returns a reference into the caller's `gameplay`, so edits change that copy. They take
    // effect once it is passed to `replaceScene`.
    Json& loaderFields(Json& gameplay) {
        for (Json& c : findById(gameplay["objects"], "shared")->at("components"))
            if (c["type"] == "lvl") return c["fields"];
        throw std::runtime_error("no loader");
    }
    // The bundled campaign's last level: the length of the loader's list.
    static int lastLevel() {
        Json gameplay = sceneJson("1");
        for (Json& c : findById(gameplay["objects"], "shared")->at("components"))
            if (c["type"] == "lvl") return static_cast<int>(c["fields"]["lvls"].size());
        // Throwing makes a missing loader fail the test; a returned 0 would let the loops over all
        // levels pass without checking anything.
        throw std::runtime_error("no loader");
    }
};

// No frame is stepped after `open`, so the root must be activated while the scene loads. Otherwise
// the level manager would start without its level number.
TEST_F(Loader, ActivatesExactlyTheStoredLevelBeforeItsManagersStart) {
    for (int level = 1; level <= 3; ++level) {
        settings::setInt(world, "key", level);
        // Clears the lines of the previous round, so the root name found below was logged by this
        // load.
        forgetLogSoFar();
        open("1");
        const std::string root = "Level0" + std::to_string(level);
        EXPECT_EQ(activeLevelRoots(), std::vector<std::string>{root});
        EXPECT_TRUE(logged(root));
        // Created with the scene: its level controller already took the level number.
        ASSERT_NE(currentLevelManager(world), nullptr);
        EXPECT_EQ(currentLevelManagerOrThrow(world).getLevelNumber(), level);
        EXPECT_FALSE(currentLevelManagerOrThrow(world).isStarted());
    }
}

// The scene's own `key` 2 beats the stored 3 when `UseMyKey` is set. The root name is logged only
// on the path that reads the store.
TEST_F(Loader, OwnKeyWinsOverTheStoreAndIsNotLogged) {
    Json gameplay = sceneJson("1");
    loaderFields(gameplay)["UseMyKey"] = true;
    loaderFields(gameplay)["key"] = 2;
    replaceScene("1", gameplay);
    settings::setInt(world, "key", 3);
    open("1");
    EXPECT_EQ(activeLevelRoots(), std::vector<std::string>{"Level02"});
    EXPECT_FALSE(logged("Level02"));
}

// Out-of-range levels are clamped to the list: anything past the end becomes the last level, and 0
// or -2 becomes 1. No root is switched on, and the corrected number is stored so that the next
// load finds a level.
TEST_F(Loader, StoredLevelWithoutARootGoesBackToTheLevelSelectWithTheNearestLevel) {
    const int last = lastLevel();
    const struct {
        int stored, selected;
    } cases[] = {{last + 1, last}, {last + 39, last}, {0, 1}, {-2, 1}};
    for (const auto& c : cases) {
        settings::setInt(world, "key", c.stored);
        open("1");
        EXPECT_TRUE(activeLevelRoots().empty()) << c.stored;
        EXPECT_TRUE(world.log().contains("no level root for level " + std::to_string(c.stored))) << c.stored;
        step();
        EXPECT_EQ(world.activeSceneName(), "levelselecion") << c.stored;
        EXPECT_EQ(settings::getInt(world, "key"), c.selected) << c.stored;
    }
}

// Winning the last level stores a number one past the list. The first step leaves the gameplay
// scene, the second starts the level select, which must cope with `openlevel` being larger than
// its number of buttons.
TEST_F(Loader, PastTheLastLevelTheLevelSelectStillShowsEveryIcon) {
    const int last = lastLevel();
    settings::setInt(world, "openlevel", last + 1);
    settings::setInt(world, "key", last + 1);
    open("1");
    step();
    ASSERT_EQ(world.activeSceneName(), "levelselecion");
    step();
    for (int n = 1; n <= last; ++n) {
        const std::string button = "LevelCanvas/LevelButtons/Level" + std::to_string(n);
        // Icon names are padded to two digits while button names are not: level 7 is `Level7` with
        // `level_07_icon`.
        EXPECT_EQ(sprite(button), fmt::format("level_{:02d}_icon", n));
        // Buttons on the other pages are hidden with their page; their labels stay switched on.
        EXPECT_TRUE(at(button + "/Label").activeSelf());
    }
    EXPECT_TRUE(shown("LevelCanvas/LevelButtons/Level" + std::to_string(last) + "/Label"))
        << "the page of the last level opens";
    EXPECT_EQ(world.errorCount(), 0u);
}

// ---- houses ----

TEST(HouseForLevel, FourLevelsPerHouseAndNoneAfterTwelve) {
    // The expected index is (level - 1) / 4 for levels 1 to 12, so 4 gives 0 and 5 gives 1. Level
    // 0 needs its own check, because integer division would turn -1 / 4 into house 0.
    const struct {
        int level;
        std::optional<std::size_t> house;
    } cases[] = {{1, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {11, 2}, {12, 2}, {13, std::nullopt}, {45, std::nullopt},
                 {0, std::nullopt}, {-3, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(houseForLevel(c.level), c.house) << c.level;
}

// The middle house is authored on, so an untouched scene reads false, true, false and can't be
// mistaken for a choice of the first or third house.
class Houses : public FrontEnd {
protected:
    // Three houses, the second authored on.
    void openHouses() {
        replaceScene("houses", Json::parse(R"({"scene": "houses", "objects": [
            {"name": "Shared", "components": [{"type": "changehouse", "fields": {"houses": [{"ref": "h1"}, {"ref": "h2"}, {"ref": "h3"}]}}]},
            {"id": "h1", "name": "House1", "active": false},
            {"id": "h2", "name": "House2"},
            {"id": "h3", "name": "House3", "active": false}]})"));
        open("houses");
        // The house is chosen when the component starts, not when the scene loads.
        step();
    }
    std::vector<bool> housesOn() const { return {at("House1").activeSelf(), at("House2").activeSelf(), at("House3").activeSelf()}; }
};

TEST_F(Houses, StoredLevelChoosesItsHouse) {
    settings::setInt(world, "key", 11);
    openHouses();
    EXPECT_EQ(housesOn(), (std::vector<bool>{false, false, true}));
    settings::setInt(world, "key", 3);
    openHouses();
    EXPECT_EQ(housesOn(), (std::vector<bool>{true, false, false}));
}

TEST_F(Houses, LevelWithoutAHouseLeavesThemAsAuthored) {
    settings::setInt(world, "key", 13);
    openHouses();
    EXPECT_EQ(housesOn(), (std::vector<bool>{false, true, false}));
}

// ---- level dressing ----

TEST_F(FrontEnd, LevelOneDressesTheFlatsMaterials) {
    settings::setInt(world, "openlevel", 1);
    settings::setInt(world, "key", 1);
    open("1");
    EXPECT_EQ(materialsOf(world).resolve("FlatWall").mainTexture, "");
    step();
    EXPECT_EQ(materialsOf(world).resolve("FlatWall").mainTexture, "wallpaper_sunrise");
    EXPECT_EQ(materialsOf(world).resolve("FlatFloor").mainTexture, "floor_oak");
}

// Materials belong to the world and outlive the scene, so level 1's textures would still be on the
// walls in level 2 unless they were taken back when its scene went.
TEST_F(FrontEnd, TheNextLevelInTheFlatFindsItUndressed) {
    settings::setInt(world, "openlevel", 2);
    settings::setInt(world, "key", 1);
    open("1");
    step();
    ASSERT_EQ(materialsOf(world).resolve("FlatWall").mainTexture, "wallpaper_sunrise");
    settings::setInt(world, "key", 2);
    open("1");
    step();
    EXPECT_EQ(materialsOf(world).resolve("FlatWall").mainTexture, "") << "level 2 shows the flat as authored";
    EXPECT_EQ(materialsOf(world).resolve("FlatFloor").mainTexture, "");
}

// Names and textures pair up by index, so A gets `ta` and then `tc`, and B gets `tb`. Undressing
// must return A to `authoredA`, not to the `ta` it held in between. B no longer holds the texture
// it was given, so its newer one stays.
TEST_F(FrontEnd, UndressingLeavesATextureSomethingElseGaveMeanwhile) {
    replaceScene("dress", Json::parse(R"({"scene": "dress", "objects": [
        {"name": "Dressing", "components": [{"type": "lvl1scr", "fields": {"chmats": ["A", "B", "A"], "chtexts": ["ta", "tb", "tc"]}}]}]})"));
    replaceScene("plain", Json::parse(R"({"scene": "plain", "objects": [{"name": "Nothing"}]})"));
    materialsOf(world).resolve("A").mainTexture = "authoredA";
    open("dress");
    step();
    ASSERT_EQ(materialsOf(world).resolve("A").mainTexture, "tc");
    materialsOf(world).resolve("B").mainTexture = "paintedB";
    open("plain");
    step();
    EXPECT_EQ(materialsOf(world).resolve("A").mainTexture, "authoredA") << "named twice, back to what it had before both";
    EXPECT_EQ(materialsOf(world).resolve("B").mainTexture, "paintedB") << "changed since the dressing: left alone";
}

// The shorter list sets the number of pairs: A gets `ta`, B keeps its empty texture, and the
// mismatch is logged.
TEST_F(FrontEnd, DressingWithTooFewTexturesDressesThePairsItHas) {
    replaceScene("dress", Json::parse(R"({"scene": "dress", "objects": [
        {"name": "Dressing", "components": [{"type": "lvl1scr", "fields": {"chmats": ["A", "B"], "chtexts": ["ta"]}}]}]})"));
    open("dress");
    step();
    EXPECT_EQ(materialsOf(world).resolve("A").mainTexture, "ta");
    EXPECT_EQ(materialsOf(world).resolve("B").mainTexture, "");
    EXPECT_TRUE(world.log().contains("2 materials but only 1 textures"));
}

}  // namespace
}  // namespace mg::frontend_test
