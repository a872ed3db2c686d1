// The level-select screen and the progress operations of `levelmanager`.
#include "front_end_fixture.h"

#include "frontend/levelmanager.h"
#include "platform/anim/animator.h"

namespace mg::frontend_test {
namespace {

// Drives the level-select screen through a world whose stored progress each test seeds first.
// `openlevel` is the highest unlocked level and `key` the selected one; the screen reads both when
// it starts, so settings have to be written before `openSelect()`. The tests then read back
// sprites, labels, highlights and scene changes. Further down, `Progress` and `CoinReward` call
// the static operations of `levelmanager` with no screen open, and the store is reopened to see
// what reached the file.
class LevelSelect : public FrontEnd {
protected:
    // Opens the level select and lets it start.
    void openSelect() {
        open("levelselecion");
        step();
    }
    std::string button(int level) const { return "LevelCanvas/LevelButtons/Level" + std::to_string(level); }
    // The highlight is the button's `Animator` being enabled, so these tests check the switch and
    // not an animation frame.
    bool highlighted(int level) const { return at(button(level)).getComponent<Animator>()->enabled(); }
    bool labelShown(int level) const { return at(button(level) + "/Label").activeSelf(); }
    levelmanager& screen() const { return component<levelmanager>("LevelSelect"); }
};

// With no `openlevel` in the store, the screen writes 1 to both settings before it draws the
// buttons. That is why level 1 already has its icon in the same frame while 2 and 3 are locked.
TEST_F(LevelSelect, FirstRunUnlocksAndSelectsLevelOne) {
    ASSERT_FALSE(settings::hasKey(world, "openlevel"));
    openSelect();
    EXPECT_EQ(settings::getInt(world, "openlevel"), 1);
    EXPECT_EQ(settings::getInt(world, "key"), 1);
    EXPECT_TRUE(logged("doesnt have key"));
    EXPECT_TRUE(logged("1"));
    EXPECT_EQ(screen().level, 1);

    EXPECT_EQ(sprite(button(1)), "level_01_icon");
    EXPECT_TRUE(labelShown(1));
    for (int level : {2, 3}) {
        EXPECT_EQ(sprite(button(level)), "level_locked") << level;
        EXPECT_FALSE(labelShown(level)) << level;
    }
    // The button after the selected level's one.
    EXPECT_FALSE(highlighted(1));
    EXPECT_TRUE(highlighted(2));
    EXPECT_FALSE(highlighted(3));
}

// An existing `openlevel` must keep the first-run branch from running, or progress would fall back
// to level 1. Open level 2 gives icons to buttons 1 and 2 and leaves 3 locked.
TEST_F(LevelSelect, LaterRunsKeepTheProgressAndShowItsIcons) {
    settings::setInt(world, "openlevel", 2);
    settings::setInt(world, "key", 1);
    openSelect();
    EXPECT_FALSE(world.log().contains("doesnt have key"));
    EXPECT_EQ(settings::getInt(world, "openlevel"), 2);
    EXPECT_EQ(sprite(button(1)), "level_01_icon");
    EXPECT_EQ(sprite(button(2)), "level_02_icon");
    EXPECT_EQ(sprite(button(3)), "level_locked");
    EXPECT_TRUE(labelShown(2));
    EXPECT_FALSE(labelShown(3));
    EXPECT_TRUE(highlighted(2));
}

// The highlight goes to the button after the selected level: `key` 1 lights button 2. With `key` 3
// there is no such button, which must neither light another one nor log an error.
TEST_F(LevelSelect, NoButtonAfterTheSelectedLevelHighlightsNothing) {
    settings::setInt(world, "openlevel", 3);
    settings::setInt(world, "key", 3);
    openSelect();
    for (int level = 1; level <= 3; ++level) {
        EXPECT_FALSE(highlighted(level)) << level;
        EXPECT_EQ(sprite(button(level)), "level_0" + std::to_string(level) + "_icon");
    }
    EXPECT_EQ(world.errorCount(), 0u);
}

// A negative `key` points before the first button. The highlight is skipped, but the icon pass
// depends on `openlevel` alone and must still finish: 2 is open, 3 is locked.
TEST_F(LevelSelect, DamagedSelectionHighlightsNothingAndStillSetsTheIcons) {
    settings::setInt(world, "openlevel", 2);
    settings::setInt(world, "key", -4);
    openSelect();
    for (int level = 1; level <= 3; ++level) EXPECT_FALSE(highlighted(level)) << level;
    EXPECT_EQ(sprite(button(2)), "level_02_icon");
    EXPECT_EQ(sprite(button(3)), "level_locked");
}

// Level 2 is unlocked but the list has one icon, so its button keeps the authored `level_button`
// sprite and still shows its label. Level 3 gets the locked sprite, which doesn't come from the
// list.
TEST_F(LevelSelect, UnlockedButtonsPastTheIconListKeepTheirSprite) {
    Json select = sceneJson("levelselecion");
    Json* controller = findById(select["objects"], "levelSelectObject");
    // The edit relies on the level manager being the first component of this object, and it has to
    // be passed to `replaceScene` before the scene is opened.
    controller->at("components")[0]["fields"]["levelIcons"] = Json::array({"only_icon"});
    replaceScene("levelselecion", select);
    settings::setInt(world, "openlevel", 2);
    settings::setInt(world, "key", 1);
    openSelect();
    EXPECT_EQ(sprite(button(1)), "only_icon");
    EXPECT_EQ(sprite(button(2)), "level_button");
    EXPECT_TRUE(labelShown(2));
    EXPECT_EQ(sprite(button(3)), "level_locked");
}

// Opens the scene by hand instead of through `openSelect()`, because the zero time scale has to be
// set after loading and before the frame in which the screen starts.
TEST_F(LevelSelect, StartingSetsTheTimeScaleBackToOne) {
    open("levelselecion");
    world.setTimeScale(0);
    step();
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(LevelSelect, SetupLevelStoresTheLevelAndOpensTheLoadingScreen) {
    settings::setInt(world, "openlevel", 3);
    settings::setInt(world, "key", 1);
    openSelect();
    screen().setupLevel(3);
    EXPECT_EQ(settings::getInt(world, "key"), 3);
    // The level is stored at once, but the scene changes during the next frame.
    step();
    EXPECT_EQ(world.activeSceneName(), "Loading");
}

// Level 5 is above the open level 4, so both the screen's method and the static one must leave the
// selection at 2.
TEST_F(LevelSelect, LockedLevelsAreIgnored) {
    settings::setInt(world, "openlevel", 4);
    settings::setInt(world, "key", 2);
    openSelect();
    const std::uint64_t serial = world.sceneSerial();
    screen().setupLevel(5);
    levelmanager::setLevel(world, 5);
    step();
    EXPECT_EQ(settings::getInt(world, "key"), 2);
    // The scene name alone would not reveal a reload of the same scene; an unchanged serial does.
    EXPECT_EQ(world.sceneSerial(), serial);
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
}

// The button leads to the character screen, whereas `setupLevel` goes straight to loading. No step
// follows the tap because the switch is already done when `tap` returns.
TEST_F(LevelSelect, ALevelButtonStoresItsLevelAndOpensTheCharacterScreen) {
    settings::setInt(world, "openlevel", 3);
    settings::setInt(world, "key", 1);
    openSelect();
    ASSERT_TRUE(tap(button(3)));
    EXPECT_EQ(settings::getInt(world, "key"), 3);
    EXPECT_EQ(world.activeSceneName(), "characterselection");
}

TEST_F(LevelSelect, HoldingTheBackKeyReturnsToTheMenu) {
    openSelect();
    step(5);
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
    holdKey("escape");
    step();
    EXPECT_EQ(world.activeSceneName(), "Menu");
}

// ---- the static progress operations ----

class Progress : public FrontEnd {};

TEST_F(Progress, SelectedLevelReadsZeroBeforeAnyChoice) {
    EXPECT_EQ(levelmanager::GetLevel(world), 0);
    settings::setInt(world, "key", 7);
    EXPECT_EQ(levelmanager::GetLevel(world), 7);
}

// `UpdateLevel` takes the level to unlock, not the one just won. 4 is above the stored 3, so the
// level opens and 100 coins are added: 20 becomes 120. Repeating 4 or passing 2 raises nothing and
// so pays nothing.
TEST_F(Progress, FirstCompletionUnlocksTheNextLevelAndPaysOnce) {
    settings::setInt(world, "openlevel", 3);
    settings::setInt(world, "MoneyAmount", 20);
    levelmanager::UpdateLevel(world, 4);  // level 3 won for the first time
    EXPECT_EQ(settings::getInt(world, "openlevel"), 4);
    EXPECT_EQ(settings::getInt(world, "MoneyAmount"), 120);
    EXPECT_TRUE(logged("4"));
    levelmanager::UpdateLevel(world, 4);  // won again
    levelmanager::UpdateLevel(world, 2);  // an older level replayed
    EXPECT_EQ(settings::getInt(world, "openlevel"), 4);
    EXPECT_EQ(settings::getInt(world, "MoneyAmount"), 120);
}

struct CoinCase {
    int before;
    int after;
};

class CoinReward : public FrontEnd, public ::testing::WithParamInterface<CoinCase> {};

// Checks the reward both in the running world and in the file. The step lets the store commit, and
// the world lets go of its store before the file is opened again.
TEST_P(CoinReward, StopsAtTheLargestAmountInsteadOfWrappingAround) {
    settings::setInt(world, "openlevel", 1);
    settings::setInt(world, "MoneyAmount", GetParam().before);
    levelmanager::UpdateLevel(world, 2);
    step();
    EXPECT_EQ(settings::getInt(world, "MoneyAmount"), GetParam().after);
    setCurrentSettings(world, nullptr);
    auto reopened = SettingsStore::open(store.file());
    ASSERT_NE(reopened.store, nullptr) << reopened.error;
    EXPECT_EQ(reopened.store->getInt("MoneyAmount"), GetParam().after) << "what was saved";
}

// The second case lands exactly on the largest int; the third would pass it by 53 and is capped. A
// debt is paid off normally: -150 becomes -50, not 0.
INSTANTIATE_TEST_SUITE_P(Amounts, CoinReward,
                         ::testing::Values(CoinCase{0, 100}, CoinCase{2'147'483'547, 2'147'483'647},
                                           CoinCase{2'147'483'600, 2'147'483'647},
                                           CoinCase{2'147'483'647, 2'147'483'647}, CoinCase{-150, -50}));

TEST_F(Progress, ProgressSurvivesReopeningTheStore) {
    settings::setInt(world, "openlevel", 1);
    levelmanager::UpdateLevel(world, 2);
    step();  // the store commits at the end of the frame
    setCurrentSettings(world, nullptr);
    auto reopened = SettingsStore::open(store.file());
    ASSERT_NE(reopened.store, nullptr) << reopened.error;
    EXPECT_EQ(reopened.store->getInt("openlevel"), 2);
    EXPECT_EQ(reopened.store->getInt("MoneyAmount"), 100);
}

}  // namespace
}  // namespace mg::frontend_test
