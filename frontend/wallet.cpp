/*
 * Ties a coin display, a shop counter and a shop panel to the game's state. The stored
 * "MoneyAmount" is the authority on coins: the counter checks and reduces it, and the wallet
 * copies it into its texts every frame. The counter opens its question from a trigger, counts
 * purchases and reports the objective from update. The panel component works apart from the coins,
 * hiding the HUD and stopping time when it opens and undoing that when it closes.
 */
#include "frontend/wallet.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/object_switches.h"
#include "platform/core/saturating.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/store/current_settings.h"

namespace mg {

// ---- playertexturechange ----

void playertexturechange::reflect(ClassBuilder<playertexturechange>& c) {
    c.field("moneyAmount", &playertexturechange::moneyAmount)
        .field("moneyAmountText", &playertexturechange::moneyAmountText)
        .field("moneyAmountText1", &playertexturechange::moneyAmountText1);
}

void playertexturechange::start() {
    instance = this;
    moneyAmount = settings::getInt("MoneyAmount");
}

void playertexturechange::update() {
    // Read again each frame, so a value written only to the field is lost at the next update;
    // lasting changes must go to the store.
    moneyAmount = settings::getInt("MoneyAmount");
    const std::string shown = std::to_string(moneyAmount);
    if (Text* t = moneyAmountText.get()) t->setText(shown);
    if (Text* t = moneyAmountText1.get()) t->setText(shown);
}

// ---- shopping ----

void shopping::reflect(ClassBuilder<shopping>& c) {
    c.field("a", &shopping::a)
        .field("buypopup", &shopping::buypopup)
        .field("p1", &shopping::p1)
        .field("p2", &shopping::p2)
        .field("bag", &shopping::bag)
        .op("yesbtn", &shopping::yesbtn)
        .op("nobtn", &shopping::nobtn);
}

// Other colliders entering the volume are ignored; only an object tagged "Player" brings up the
// question.
void shopping::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) setObjectActive(buypopup, true);
}

// The price is checked against the stored coins, not the wallet's copy: the wallet may not have started yet
// (its authored amount), may be one frame behind the store, or may be gone. The wallet then shows the result.
void shopping::yesbtn() {
    const int coins = settings::getInt("MoneyAmount");
    // With 19 coins nothing changes and the popup stays; with exactly 20 the purchase goes through
    // and leaves 0.
    if (coins < kShopPrice) return;
    a = saturatingAdd(a, 1);
    const int left = coins - kShopPrice;
    // The wallet may be absent, and the purchase still counts because the store is written
    // regardless. With 50 coins both get 30.
    if (playertexturechange* wallet = playertexturechange::instance.get()) wallet->moneyAmount = left;
    settings::setInt("MoneyAmount", left);
    closePopups();
}

void shopping::nobtn() { closePopups(); }

void shopping::closePopups() {
    setObjectActive(buypopup, false);
    setObjectActive(p1, false);
    setObjectActive(p2, false);
}

void shopping::update() {
    // Runs on every frame while the count is exactly 3, so TaskCompleted can receive the same
    // objective repeatedly.
    if (a != 3) return;
    setObjectActive(bag, true);
    if (LevelManager* level = LevelManager::instance.get()) level->TaskCompleted(ObjectiveName);
}

// ---- charactercanvon ----

void charactercanvon::reflect(ClassBuilder<charactercanvon>& c) {
    c.field("panel", &charactercanvon::panel)
        .field("popoupcanv", &charactercanvon::popoupcanv)
        .field("timee", &charactercanvon::timee)
        .field("pausebtn", &charactercanvon::pausebtn)
        .field("taskk", &charactercanvon::taskk)
        .field("myshopbtn", &charactercanvon::myshopbtn)
        .field("coinimage", &charactercanvon::coinimage)
        .op("shopbtn", &charactercanvon::shopbtn)
        .op("slectbtnfn", &charactercanvon::slectbtnfn);
}

void charactercanvon::shopbtn() {
    // Pointers are used in the list so that the loop works on the members themselves and not on
    // copies.
    for (const ObjectRef* o : {&coinimage, &myshopbtn, &timee, &taskk, &pausebtn}) setObjectActive(*o, false);
    if (HUD_PopupManager* hud = HUD_PopupManager::Instance.get()) hud->onhideControl();
    setObjectActive(panel, true);
    setObjectActive(popoupcanv, false);
    // Time stays stopped until slectbtnfn sets the scale back to 1, so any other way of closing
    // the panel would have to restore it too.
    world().setTimeScale(0);
}

void charactercanvon::slectbtnfn() {
    // timee is left out of this list, unlike the one in shopbtn.
    for (const ObjectRef* o : {&coinimage, &myshopbtn, &taskk, &pausebtn}) setObjectActive(*o, true);
    if (HUD_PopupManager* hud = HUD_PopupManager::Instance.get()) hud->onshowcontrol();
    setObjectActive(panel, false);
    setObjectActive(popoupcanv, true);
    world().setTimeScale(1);
}

}  // namespace mg
