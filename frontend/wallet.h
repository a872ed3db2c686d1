#pragma once
// The coins.
//   playertexturechange: the wallet on screen; mirrors the stored "MoneyAmount" every frame into two texts.
//   shopping:            a shop counter: entering its trigger volume asks whether to buy; each purchase costs
//                        20 coins, and three purchases complete the objective "3".
//   charactercanvon:     opens and closes the clothes shop panel; the game is paused while it is open.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

#include <string>

namespace mg {

inline constexpr int kShopPrice = 20;

class playertexturechange : public Component {
public:
    static void reflect(ClassBuilder<playertexturechange>& c);

    // The wallet that started last; it reads as gone once its scene is unloaded.
    static inline Ref<playertexturechange> instance;

    void start() override;
    void update() override;

    int moneyAmount = 0;
    Ref<Text> moneyAmountText;
    Ref<Text> moneyAmountText1;
};

class shopping : public Component {
public:
    static void reflect(ClassBuilder<shopping>& c);

    // Buys one item when the player can pay for it; otherwise nothing and the question stays open.
    void yesbtn();
    void nobtn();

    void onTriggerEnter(Collider& other) override;
    void update() override;

    int purchases() const { return a; }

    ObjectRef buypopup;
    ObjectRef p1;
    ObjectRef p2;
    ObjectRef bag;

private:
    void closePopups();

    int a = 0;
    std::string ObjectiveName = "3";
};

class charactercanvon : public Component {
public:
    static void reflect(ClassBuilder<charactercanvon>& c);

    // Opens the shop: HUD parts and controls hidden, time scale 0.
    void shopbtn();
    // Closes it: HUD parts and controls back (the timer display stays hidden), time scale 1.
    void slectbtnfn();

    ObjectRef panel;
    ObjectRef popoupcanv;
    ObjectRef timee;
    ObjectRef pausebtn;
    ObjectRef taskk;
    ObjectRef myshopbtn;
    ObjectRef coinimage;
};

}  // namespace mg
