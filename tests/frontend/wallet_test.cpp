// The wallet on screen and the shop counter that spends its coins.
#include "front_end_fixture.h"
#include "mission/level_roles.h"

#include "mission/level_manager.h"
#include "platform/audio/audio_system.h"
#include "mission/playertexturechange.h"
#include "mission/shopping.h"
#include "platform/physics/collider.h"

namespace mg::frontend_test {
namespace {

// The shop level, started; the player stands away from the counter.
class Shop : public FrontEnd {
protected:
    void playShopLevel(int coins) {
        settings::setInt(world, "openlevel", 2);
        settings::setInt(world, "key", 2);
        settings::setInt(world, "MoneyAmount", coins);
        open("1");
        for (int i = 0; i < 600 && !shown("Level02/PopCanvas/StartOK"); ++i) step();
        ASSERT_TRUE(tap("Level02/PopCanvas/StartOK"));
    }
    // Walks the player onto the counter and back off, as a player stepping up to it.
    void stepUpToTheCounter() {
        GameObject& player = at("Level02/Player");
        player.setPosition(at("Level02/ShopCounter").position());
        step(3);
        player.setPosition(at("Level02/CounterStepBack").position());
        step(3);
    }
    // Steps up to the counter and answers Yes, `times` times; false when the question did not come up.
    bool buyAtTheCounter(int times) {
        for (int i = 0; i < times; ++i) {
            stepUpToTheCounter();
            if (!tap("Level02/HUD/BuyPopup/Yes")) return false;
        }
        return true;
    }
    int coins() const { return settings::getInt(world, "MoneyAmount"); }
    shopping& counter() const { return component<shopping>("Level02/ShopCounter"); }
    playertexturechange& wallet() const { return component<playertexturechange>("Level02/Wallet"); }
};

TEST_F(Shop, WalletShowsTheStoredCoinsInBothTexts) {
    playShopLevel(75);
    EXPECT_EQ(currentWallet(world), &wallet());
    EXPECT_EQ(wallet().moneyAmount, 75);
    EXPECT_EQ(text("Level02/HUD/Coins/Amount"), "75");
    EXPECT_EQ(text("Level02/HUD/ClothesPanel/ShopCoins/Amount"), "75");
    // Coins credited elsewhere show one frame later.
    settings::setInt(world, "MoneyAmount", 175);
    step();
    EXPECT_EQ(text("Level02/HUD/Coins/Amount"), "175");
    EXPECT_EQ(wallet().moneyAmount, 175);
}

TEST_F(Shop, TheCounterAsksOnlyThePlayer) {
    playShopLevel(40);
    EXPECT_FALSE(shown("Level02/HUD/BuyPopup"));
    GameObject& crate = at("Level02/Crate1");
    crate.addComponent<Collider>();
    const Vec3 away = crate.position();
    crate.setPosition(at("Level02/ShopCounter").position());
    step(3);
    EXPECT_FALSE(shown("Level02/HUD/BuyPopup"));
    // The same crate tagged as the player is asked.
    crate.setPosition(away);
    step(3);
    crate.setTag("Player");
    crate.setPosition(at("Level02/ShopCounter").position());
    step(3);
    EXPECT_TRUE(shown("Level02/HUD/BuyPopup"));
}

TEST_F(Shop, TooFewCoinsBuyNothingAndTheQuestionStays) {
    playShopLevel(19);
    stepUpToTheCounter();
    ASSERT_TRUE(tap("Level02/HUD/BuyPopup/Yes"));
    EXPECT_EQ(coins(), 19);
    EXPECT_EQ(counter().purchases(), 0);
    EXPECT_TRUE(shown("Level02/HUD/BuyPopup"));
    EXPECT_TRUE(shown("Level02/HUD/ShopSign"));
}

TEST_F(Shop, ExactlyThePriceBuysAndEmptiesTheWallet) {
    playShopLevel(20);
    stepUpToTheCounter();
    ASSERT_TRUE(tap("Level02/HUD/BuyPopup/Yes"));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(counter().purchases(), 1);
    for (const char* closed : {"BuyPopup", "ShopSign", "PriceList"}) EXPECT_FALSE(shown(std::string("Level02/HUD/") + closed)) << closed;
    step();
    EXPECT_EQ(text("Level02/HUD/Coins/Amount"), "0");
    // Empty: the next question buys nothing.
    stepUpToTheCounter();
    ASSERT_TRUE(tap("Level02/HUD/BuyPopup/Yes"));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(counter().purchases(), 1);
}

TEST_F(Shop, NoClosesTheQuestionWithoutCharging) {
    playShopLevel(60);
    stepUpToTheCounter();
    ASSERT_TRUE(tap("Level02/HUD/BuyPopup/No"));
    EXPECT_EQ(coins(), 60);
    EXPECT_FALSE(shown("Level02/HUD/BuyPopup"));
    EXPECT_FALSE(shown("Level02/HUD/PriceList"));
}

TEST_F(Shop, ThreePurchasesShowTheBagAndCompleteObjectiveThree) {
    playShopLevel(60);
    drawTheMoneyAndGoIntoTheShop();
    ASSERT_EQ(currentLevelManagerOrThrow(world).ObjectiveName, "3");
    ASSERT_TRUE(buyAtTheCounter(3));
    EXPECT_EQ(coins(), 0);
    step();
    EXPECT_TRUE(shown("Level02/ShoppingBag"));
    EXPECT_EQ(currentLevelManagerOrThrow(world).ObjectiveCompleted, 3);
    EXPECT_EQ(settings::getInt(world, "openlevel"), 3);
}

// The counter reports its objective every frame once the third snack is bought; the win must stand as it was
// decided: stars from the time left at the third purchase, and no task sound after the win sound.
TEST_F(Shop, TheCountersReportsAfterTheWinKeepTheTimeLeftAndPlayNoTaskSound) {
    playShopLevel(60);
    drawTheMoneyAndGoIntoTheShop();
    ASSERT_EQ(currentLevelManagerOrThrow(world).ObjectiveName, "3");
    stepSeconds(20);  // 20 s into the objective's 50 s: three stars once the purchases are done
    ASSERT_TRUE(buyAtTheCounter(3));
    step();
    const float left = currentLevelManagerOrThrow(world).ObjectiveTimer;
    ASSERT_GT(left, 10.0f);
    ASSERT_LT(left, 45.0f);
    AudioSystem& audio = *world.system<AudioSystem>();
    const std::size_t tasks = audio.countPlayed("task");
    stepSeconds(2);
    EXPECT_FLOAT_EQ(currentLevelManagerOrThrow(world).ObjectiveTimer, left);
    EXPECT_EQ(currentLevelManagerOrThrow(world).ObjectiveName, "3");
    EXPECT_EQ(audio.countPlayed("task"), tasks);
    EXPECT_EQ(audio.countPlayed("win"), 1u);
    ASSERT_TRUE(shown("Level02/PopCanvas/LevelUpPopup"));
    EXPECT_TRUE(shown("Level02/PopCanvas/LevelUpPopup/Star1"));
    EXPECT_TRUE(shown("Level02/PopCanvas/LevelUpPopup/Star2"));
    EXPECT_TRUE(shown("Level02/PopCanvas/LevelUpPopup/Star3"));
}

// The wallet's copy of the coins can differ from the store: before the wallet has started (its authored amount)
// and in the frame in which coins are credited. A purchase is paid from the stored coins in either case.
TEST_F(Shop, APurchaseNeverTakesMoreThanTheStoredCoins) {
    playShopLevel(10);
    wallet().moneyAmount = 1000;
    counter().yesbtn();
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(counter().purchases(), 0);
}

TEST_F(Shop, CoinsCreditedInTheSameFrameAreNotLostByAPurchase) {
    playShopLevel(100);
    ASSERT_EQ(wallet().moneyAmount, 100);
    settings::setInt(world, "MoneyAmount", 200);  // a first win pays before the wallet mirrors it
    counter().yesbtn();
    EXPECT_EQ(coins(), 180);
    EXPECT_EQ(wallet().moneyAmount, 180);
}

// Coins come only from first wins: if a lost attempt kept its purchases, two lost plays would leave a new player
// with too few coins to ever finish the shop level.
TEST_F(Shop, ALostAttemptGivesItsPurchasesBackSoTheLevelCanStillBeWon) {
    playShopLevel(100);
    drawTheMoneyAndGoIntoTheShop();
    ASSERT_TRUE(buyAtTheCounter(2));
    ASSERT_EQ(coins(), 60);
    for (int i = 0; i < 60 * 60 && !shown("Level02/PopCanvas/LevelFailPopup"); ++i) step();
    ASSERT_TRUE(shown("Level02/PopCanvas/LevelFailPopup")) << "the countdown runs out";
    step();
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(text("Level02/HUD/Coins/Amount"), "100");
    step(10);
    EXPECT_EQ(coins(), 100) << "given back once";
    EXPECT_EQ(settings::getInt(world, "openlevel"), 2) << "a loss unlocks nothing";
}

TEST_F(Shop, AWonAttemptKeepsWhatItSpent) {
    playShopLevel(60);
    drawTheMoneyAndGoIntoTheShop();
    ASSERT_TRUE(buyAtTheCounter(3));
    for (int i = 0; i < 10 * 60 && !shown("Level02/PopCanvas/LevelUpPopup"); ++i) step();
    ASSERT_TRUE(shown("Level02/PopCanvas/LevelUpPopup"));
    step(10);
    EXPECT_EQ(coins(), 100) << "60 spent, 100 paid by the first win";
}

TEST_F(FrontEnd, CounterWithoutAWalletStillSellsAtItsPrice) {
    replaceScene("counter", Json::parse(R"({"scene": "counter", "objects": [
        {"name": "Counter", "components": [{"type": "shopping", "fields": {"buypopup": {"ref": "popup"}}}]},
        {"id": "popup", "name": "Popup"}]})"));
    settings::setInt(world, "MoneyAmount", 30);
    open("counter");
    step();
    shopping& counter = component<shopping>("Counter");
    counter.yesbtn();
    counter.yesbtn();
    EXPECT_EQ(settings::getInt(world, "MoneyAmount"), 10);
    EXPECT_EQ(counter.purchases(), 1);
    EXPECT_FALSE(at("Popup").activeSelf());
}

}  // namespace
}  // namespace mg::frontend_test
