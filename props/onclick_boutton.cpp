/*
 * A three-step state machine held in `checker`: the pick methods move it on, and update() turns it
 * into button states. Every pick is also an operation of its own, so calling one directly sets the
 * step whatever the current one is.
 */
#include "props/onclick_boutton.h"

#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/core/published_instance.h"
#include "platform/ui/button.h"

namespace mg {

namespace {
void setUsable(const Ref<Button>& button, bool usable) {
    // An unset button is skipped, so the sequence also runs with some of them missing.
    if (Button* b = button.get()) b->setInteractable(usable);
}
}  // namespace

void OnclickBoutton::reflect(ClassBuilder<OnclickBoutton>& c) {
    c.field("Soap", &OnclickBoutton::Soap)
        .field("Shampo", &OnclickBoutton::Shampo)
        .field("Towel", &OnclickBoutton::Towel)
        .field("BtnMenuPanel", &OnclickBoutton::BtnMenuPanel)
        .field("SoapBtn", &OnclickBoutton::SoapBtn)
        .field("ShampoBtn", &OnclickBoutton::ShampoBtn)
        .field("TowelBtn", &OnclickBoutton::TowelBtn)
        .field("checker", &OnclickBoutton::checker)
        .op("Onclick1", &OnclickBoutton::Onclick1)
        .op("PickShmpo", &OnclickBoutton::PickShmpo)
        .op("PickSoap", &OnclickBoutton::PickSoap)
        .op("PickTowel", &OnclickBoutton::PickTowel);
}

OnclickBoutton* OnclickBoutton::InstanceClick(const World& world) { return publishedInstance<OnclickBoutton>(world); }

void OnclickBoutton::start() { publishInstance(*this); }

// The states are written again every frame, so a change made elsewhere to a button that the
// current step sets does not last.
void OnclickBoutton::update() {
    // Exact comparison works on this float because the picks store only 0, 1 and 2; a value such
    // as 1.5 set from outside would match no step.
    if (checker == 0) {
        setUsable(SoapBtn, false);
        setUsable(TowelBtn, false);
    } else if (checker == 1) {
        setUsable(SoapBtn, true);
        setUsable(ShampoBtn, false);
        setUsable(TowelBtn, false);
    } else if (checker == 2) {
        setUsable(TowelBtn, true);
        setUsable(SoapBtn, false);
        setUsable(ShampoBtn, false);
    }
}

// The else-if chain matters, since each pick changes `checker`: with separate tests, one press at
// step 0 would run all three picks and end at 0 again.
void OnclickBoutton::Onclick1() {
    if (checker == 0)
        PickShmpo();
    else if (checker == 1)
        PickSoap();
    else if (checker == 2)
        PickTowel();
}

void OnclickBoutton::PickShmpo() {
    debugLog("pick");
    setObjectActive(Shampo, true);
    setObjectActive(BtnMenuPanel, false);
    checker = 1;
}

void OnclickBoutton::PickSoap() {
    // The shampoo was left showing by the previous pick and is put away as the soap comes out.
    setObjectActive(Shampo, false);
    setObjectActive(Soap, true);
    setObjectActive(BtnMenuPanel, false);
    checker = 2;
}

void OnclickBoutton::PickTowel() {
    setObjectActive(Towel, true);
    setObjectActive(BtnMenuPanel, false);
    // Wraps round, so the sequence can be played again from the shampoo.
    checker = 0;
}

}  // namespace mg
