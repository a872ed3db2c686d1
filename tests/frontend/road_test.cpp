// The whole road of a first play, as a player taps through it: splash, menu, level select, character and
// difficulty, loading, the level itself up to its win, and back through the next-level button.
#include "front_end_fixture.h"
#include "mission/level_roles.h"

#include "mission/game_manager.h"
#include "mission/level_manager.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"

namespace mg::frontend_test {
namespace {

class Road : public FrontEnd {
protected:
    // No authored binding or reference of the screens may be broken: every problem is logged as an error.
    void expectNoErrors() {
        for (const LogLine& l : world.log().lines())
            EXPECT_NE(l.level, LogLevel::Error) << l.text;
    }
    // Waits for the level's start button and taps it.
    void startLevel(const std::string& root) {
        for (int i = 0; i < 600 && !shown(root + "/PopCanvas/StartOK"); ++i) step();
        ASSERT_TRUE(tap(root + "/PopCanvas/StartOK"));
    }
    // Holds the movement stick at (h, v); the player walks along the world's axes.
    void holdStick(float h, float v) {
        world.input().setVirtualAxis("Horizontall", h);
        world.input().setVirtualAxis("Verticall", v);
    }
    // Steers the stick toward the object at `path` frame by frame until the player stands within half a metre of
    // it, then lets go; false when it takes longer than `seconds`.
    bool walkTo(const std::string& player, const std::string& path, float seconds = 10) {
        GameObject& walker = at(player);
        const Vec3 goal = at(path).position();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Vec3 to = goal - walker.position();
            to.y = 0;
            const float distance = glm::length(to);
            if (distance <= 0.5f) break;
            const float scale = std::max(std::abs(to.x), std::abs(to.z));
            holdStick(to.x / scale, to.z / scale);
            step();
        }
        holdStick(0, 0);
        step();
        Vec3 left = goal - walker.position();
        left.y = 0;
        return glm::length(left) <= 0.6f;
    }
    // Steps until the object at `path` is shown, at most `seconds`.
    bool stepUntilShown(const std::string& path, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !shown(path); ++i) step();
        return shown(path);
    }
};

TEST_F(Road, SplashInitializesTheAdsAndOpensTheMenu) {
    open("Splash");
    EXPECT_FALSE(adsOf(world).isInitialized());
    step();
    EXPECT_TRUE(adsOf(world).isInitialized());
    ASSERT_TRUE(stepUntilScene("Menu", 200));
    // Two splash images of one second each.
    EXPECT_NEAR(world.time().time, 2.0, 0.05);
    EXPECT_EQ(text("MenuCanvas/Title"), "Mission Life");
    expectNoErrors();
}

TEST_F(Road, PlayShowsAnInterstitialThenTheLevelSelect) {
    throughSplash();
    step();
    ASSERT_TRUE(tap("MenuCanvas/PlayButton"));
    EXPECT_EQ(adRequests(AdRequestKind::ShowInterstitial), 1u);
    EXPECT_EQ(adsOf(world).requestLog().back().result, AdResult::Showing);
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
    expectNoErrors();
}

TEST_F(Road, FirstPlayFromSplashToTheWinOfLevelOne) {
    throughSplash();
    step();
    ASSERT_TRUE(tap("MenuCanvas/PlayButton"));
    ASSERT_EQ(world.activeSceneName(), "levelselecion");
    step();
    EXPECT_EQ(settings::getInt(world, "openlevel"), 1);
    EXPECT_EQ(settings::getInt(world, "key"), 1);
    EXPECT_TRUE(logged("doesnt have key"));

    // A locked level does nothing; level 1 leads to the character screen.
    ASSERT_TRUE(tap("LevelCanvas/LevelButtons/Level2"));
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
    ASSERT_TRUE(tap("LevelCanvas/LevelButtons/Level1"));
    ASSERT_EQ(world.activeSceneName(), "characterselection");
    step();

    // The girl, then the medium difficulty.
    ASSERT_TRUE(tap("CharacterCanvas/GirlButton"));
    EXPECT_TRUE(shown("CharacterCanvas/SelectGirl"));
    EXPECT_FALSE(shown("CharacterCanvas/SelectBoy"));
    ASSERT_TRUE(tap("CharacterCanvas/SelectGirl"));
    EXPECT_EQ(settings::getInt(world, "char"), 1);
    ASSERT_EQ(world.activeSceneName(), "levelselecion");
    step();
    ASSERT_TRUE(tap("LevelCanvas/LevelButtons/Level1"));
    step();
    ASSERT_TRUE(tap("CharacterCanvas/MediumButton"));
    EXPECT_EQ(settings::getInt(world, "clowns"), 3);
    ASSERT_EQ(world.activeSceneName(), "Loading");

    ASSERT_TRUE(stepUntilScene("1", 120));
    ASSERT_TRUE(shown("Level01"));
    step();  // the house is chosen when the shared object starts
    EXPECT_FALSE(at("Level02").activeSelf());
    EXPECT_FALSE(at("Level03").activeSelf());
    EXPECT_TRUE(shown("PlayerModels/Girl"));
    EXPECT_FALSE(at("PlayerModels/Boy").activeSelf());
    EXPECT_TRUE(shown("Houses/Flat"));
    EXPECT_EQ(currentLevelManagerOrThrow(world).getLevelNumber(), 1);

    startLevel("Level01");
    const std::string player = "Level01/Player";
    EXPECT_EQ(currentLevelManagerOrThrow(world).ObjectiveName, "GoToBathroom");
    ASSERT_TRUE(walkTo(player, "Level01/Bedroom/Doorway"));
    ASSERT_TRUE(walkTo(player, "Level01/Hall/ByBedroomDoor"));
    ASSERT_TRUE(walkTo(player, "Level01/Hall/ByBathroomDoor"));
    ASSERT_TRUE(walkTo(player, "Houses/Flat/Furniture/BathMat"));
    EXPECT_EQ(currentLevelManagerOrThrow(world).ObjectiveName, "TakeBath");
    ASSERT_TRUE(stepUntilShown("Level01/HUD/BathPanel", 1));
    ASSERT_TRUE(tap("Level01/HUD/BathPanel/Shampoo"));
    EXPECT_FALSE(shown("Level01/HUD/BathPanel"));
    ASSERT_TRUE(walkTo(player, "Level01/Bathroom/AtTheSink"));
    ASSERT_TRUE(stepUntilShown("Level01/HUD/BathPanel", 1));
    EXPECT_FALSE(component<Button>("Level01/HUD/BathPanel/Towel").isInteractable()) << "only the next item's button is usable";
    EXPECT_TRUE(component<Button>("Level01/HUD/BathPanel/Soap").isInteractable());
    ASSERT_TRUE(tap("Level01/HUD/BathPanel/Soap"));
    ASSERT_TRUE(walkTo(player, "Level01/Bathroom/AtTheRail"));
    ASSERT_TRUE(stepUntilShown("Level01/HUD/BathPanel", 1));
    ASSERT_TRUE(tap("Level01/HUD/BathPanel/Towel"));
    ASSERT_TRUE(walkTo(player, "Level01/Bathroom/DoorwayInside"));
    holdStick(1, 0);  // out through the door: the screen fades and the stick is held meanwhile
    ASSERT_TRUE(stepUntilShown("Level01/Checkpoints/WardrobeWay", 4));
    ASSERT_TRUE(walkTo(player, "Level01/Towel/TakeBath"));
    EXPECT_EQ(currentLevelManagerOrThrow(world).ObjectiveName, "GetDressed");
    ASSERT_TRUE(walkTo(player, "Level01/Kitchen/AlcoveApproach"));
    holdStick(0, 1);
    ASSERT_TRUE(stepUntilShown("Level01/HUD/WardrobePanel", 3));
    holdStick(0, 0);
    ASSERT_TRUE(tap("Level01/HUD/WardrobePanel/SchoolUniform"));
    ASSERT_TRUE(tap("Level01/HUD/WardrobePanel/Done"));
    EXPECT_FALSE(shown("Level01/HUD/WardrobePanel"));
    ASSERT_TRUE(walkTo(player, "Level01/Checkpoints/Alcove"));
    stepSeconds(3.1f);
    EXPECT_TRUE(shown("Level01/Player/SchoolTrousers")) << "dressed in the alcove";
    stepSeconds(1.1f);
    EXPECT_TRUE(shown("Level01/PopCanvas/LevelUpPopup"));
    EXPECT_EQ(settings::getInt(world, "openlevel"), 2);
    EXPECT_EQ(settings::getInt(world, "MoneyAmount"), 100);

    // The next-level button goes through the level select, where level 2 is open now.
    ASSERT_TRUE(tap("Level01/PopCanvas/LevelUpPopup/Next"));
    ASSERT_EQ(world.activeSceneName(), "levelselecion");
    EXPECT_EQ(settings::getInt(world, "key"), 2);
    step();
    EXPECT_EQ(sprite("LevelCanvas/LevelButtons/Level2"), "level_02_icon");
    EXPECT_TRUE(shown("LevelCanvas/LevelButtons/Level2/Label"));
    expectNoErrors();
}

TEST_F(Road, ShopLevelSpendsTheCoinsOfTheFirstWinAndCompletesItsObjective) {
    settings::setInt(world, "openlevel", 2);
    settings::setInt(world, "key", 2);
    settings::setInt(world, "MoneyAmount", 100);
    open("Loading");
    ASSERT_TRUE(stepUntilScene("1", 120));
    ASSERT_TRUE(shown("Level02"));
    startLevel("Level02");
    step();
    EXPECT_EQ(text("Level02/HUD/Coins/Amount"), "100");
    drawTheMoneyAndGoIntoTheShop();
    ASSERT_EQ(currentLevelManagerOrThrow(world).ObjectiveName, "3");
    EXPECT_EQ(settings::getInt(world, "MoneyAmount"), 100) << "the cash machine shows the coins; it does not add any";

    GameObject& player = at("Level02/Player");
    for (int purchase = 1; purchase <= 3; ++purchase) {
        player.setPosition(at("Level02/ShopCounter").position());
        step(3);
        ASSERT_TRUE(shown("Level02/HUD/BuyPopup")) << "purchase " << purchase;
        ASSERT_TRUE(tap("Level02/HUD/BuyPopup/Yes"));
        EXPECT_FALSE(shown("Level02/HUD/BuyPopup"));
        EXPECT_EQ(settings::getInt(world, "MoneyAmount"), 100 - 20 * purchase);
        EXPECT_FALSE(at("Level02/ShoppingBag").activeSelf());
        player.setPosition(at("Level02/CounterStepBack").position());
        if (purchase < 3) step(3);
    }
    // The third purchase shows the bag and completes "3", the level's last objective, in the next frame.
    step();
    EXPECT_TRUE(shown("Level02/ShoppingBag"));
    EXPECT_EQ(settings::getInt(world, "openlevel"), 3);
    EXPECT_EQ(settings::getInt(world, "MoneyAmount"), 140);
    stepSeconds(1.1f);
    EXPECT_TRUE(shown("Level02/PopCanvas/LevelUpPopup"));
    EXPECT_EQ(text("Level02/HUD/Coins/Amount"), "140");
    expectNoErrors();
}

// An untimed level of the flat won by a panel's button: a uniform choice (tests/frontend/uniform_choice_level.json)
// played as the third level of the gameplay scene.
TEST_F(Road, UniformLevelIsWonByItsDoneButtonWithoutStars) {
    replaceLevel(3, "uniform_choice_level.json");
    settings::setInt(world, "openlevel", 3);
    settings::setInt(world, "key", 3);
    open("Loading");
    ASSERT_TRUE(stepUntilScene("1", 120));
    ASSERT_TRUE(shown("Level03"));
    step();
    EXPECT_TRUE(shown("Houses/Flat"));
    startLevel("Level03");
    EXPECT_FALSE(shown("Level03/HUD/TimerPanel"));
    ASSERT_TRUE(tap("Level03/HUD/UniformPanel/Uniform3"));
    step();
    EXPECT_EQ(at("PlayerModels/Boy").getComponent<Renderer>()->material()->name(), "UniformMaroon");
    EXPECT_EQ(settings::getInt(world, "uniform"), 2);
    ASSERT_TRUE(tap("Level03/HUD/UniformPanel/Done"));
    stepSeconds(1.1f);
    EXPECT_TRUE(shown("Level03/PopCanvas/LevelUpPopup"));
    EXPECT_FALSE(at("Level03/PopCanvas/LevelUpPopup/Star1").activeSelf());
    EXPECT_EQ(settings::getInt(world, "openlevel"), 4);
    expectNoErrors();
}

}  // namespace
}  // namespace mg::frontend_test
