#pragma once
// The wallet on screen: mirrors the stored "MoneyAmount" every frame into two texts.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

#include <string>

namespace mg {

class playertexturechange : public Component {
public:
    static void reflect(ClassBuilder<playertexturechange>& c);


    void start() override;
    void update() override;

    int moneyAmount = 0;
    Ref<Text> moneyAmountText;
    Ref<Text> moneyAmountText1;
};

}  // namespace mg
