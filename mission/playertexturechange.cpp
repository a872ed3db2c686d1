/*
 * start() publishes the wallet and takes a first reading; update() then polls the store, so a coin
 * change shows without anyone notifying this component.
 */
#include "mission/playertexturechange.h"

#include "mission/level_roles.h"
#include "mission/progress.h"
#include "platform/core/world.h"
#include "platform/store/current_settings.h"

namespace mg {

void playertexturechange::reflect(ClassBuilder<playertexturechange>& c) {
    c.field("moneyAmount", &playertexturechange::moneyAmount)
        .field("moneyAmountText", &playertexturechange::moneyAmountText)
        .field("moneyAmountText1", &playertexturechange::moneyAmountText1);
}

void playertexturechange::start() {
    publishRole(*this);
    moneyAmount = settings::getInt(world(), store_keys::Coins);
}

void playertexturechange::update() {
    // The store is the source: a value written straight to moneyAmount is lost here.
    moneyAmount = settings::getInt(world(), store_keys::Coins);
    const std::string shown = std::to_string(moneyAmount);
    // Either text may be unset and is then skipped.
    if (Text* t = moneyAmountText.get()) t->setText(shown);
    if (Text* t = moneyAmountText1.get()) t->setText(shown);
}


}  // namespace mg
