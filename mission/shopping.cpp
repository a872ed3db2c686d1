#include "mission/shopping.h"

#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "mission/playertexturechange.h"
#include "mission/progress.h"
#include "platform/core/object_switches.h"
#include "platform/core/saturating.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/store/current_settings.h"

namespace mg {

void shopping::reflect(ClassBuilder<shopping>& c) {
    c.field("a", &shopping::a)
        .field("buypopup", &shopping::buypopup)
        .field("p1", &shopping::p1)
        .field("p2", &shopping::p2)
        .field("bag", &shopping::bag)
        .op("yesbtn", &shopping::yesbtn)
        .op("nobtn", &shopping::nobtn);
}

void shopping::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) setObjectActive(buypopup, true);
}

// The price is checked against the stored coins, not the wallet's copy: the wallet may not have started yet
// (its authored amount), may be one frame behind the store, or may be gone. The wallet then shows the result.
void shopping::yesbtn() {
    const int coins = settings::getInt(world(), store_keys::Coins);
    if (coins < kShopPrice) return;
    a = saturatingAdd(a, 1);
    spent_ = saturatingAdd(spent_, kShopPrice);
    const int left = coins - kShopPrice;
    if (playertexturechange* wallet = currentWallet(world())) wallet->moneyAmount = left;
    settings::setInt(world(), store_keys::Coins, left);
    closePopups();
}

void shopping::nobtn() { closePopups(); }

void shopping::closePopups() {
    setObjectActive(buypopup, false);
    setObjectActive(p1, false);
    setObjectActive(p2, false);
}

void shopping::refundIfLost() {
    if (spent_ == 0) return;
    const LevelManager* level = currentLevelManager(world());
    if (!level || level->outcome() != LevelOutcome::Lost) return;
    const int coins = saturatingAdd(settings::getInt(world(), store_keys::Coins), spent_);
    spent_ = 0;
    if (playertexturechange* wallet = currentWallet(world())) wallet->moneyAmount = coins;
    settings::setInt(world(), store_keys::Coins, coins);
}

void shopping::update() {
    refundIfLost();
    if (a != 3) return;
    setObjectActive(bag, true);
    if (LevelManager* level = currentLevelManager(world())) level->TaskCompleted(ObjectiveName);
}

}  // namespace mg
