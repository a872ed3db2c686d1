#pragma once
// A shop counter: entering its trigger volume asks whether to buy; each purchase costs 20 coins, and three
// purchases complete the objective "3". Coins spent in an attempt that is lost are given back: coins come only
// from first wins, so a player who lost twice would otherwise never have enough to finish the level.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

#include <string>

namespace mg {

inline constexpr int kShopPrice = 20;

class shopping : public Component {
public:
    static void reflect(ClassBuilder<shopping>& c);

    // Buys one item when the player can pay for it; otherwise nothing and the question stays open.
    void yesbtn();
    void nobtn();

    void onTriggerEnter(Collider& other) override;
    void update() override;

    int purchases() const { return a; }
    int coinsSpentThisAttempt() const { return spent_; }

    ObjectRef buypopup;
    ObjectRef p1;
    ObjectRef p2;
    ObjectRef bag;

private:
    void closePopups();
    void refundIfLost();

    int a = 0;
    std::string ObjectiveName = "3";
    int spent_ = 0;
};

}  // namespace mg
