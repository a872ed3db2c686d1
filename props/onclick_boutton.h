#pragma once
// OnclickBoutton: the bathing sequence, shampoo → soap → towel → shampoo. One button (`Onclick1()`) takes the
// next item by `checker` (0, 1, 2); each pick shows the item in use and closes the choice panel, which the level
// opens again. Every frame only the button of the next step is usable (at step 0 the shampoo button keeps its
// state).
#include "platform/core/component.h"

namespace mg {

class Button;

class OnclickBoutton : public Component {
public:
    static void reflect(ClassBuilder<OnclickBoutton>& c);

    // The bathing sequence started last in `world`, or null.
    static OnclickBoutton* InstanceClick(const World& world);

    void Onclick1();
    void PickShmpo();
    void PickSoap();
    void PickTowel();

    void start() override;
    void update() override;

    ObjectRef Soap;
    ObjectRef Shampo;
    ObjectRef Towel;
    ObjectRef BtnMenuPanel;
    Ref<Button> SoapBtn;
    Ref<Button> ShampoBtn;
    Ref<Button> TowelBtn;
    float checker = 0;
};

}  // namespace mg
