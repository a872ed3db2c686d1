#pragma once
// atmdraw: the cash machine. Its money button makes the machine hand out notes (animator trigger "money" on
// `atm`) and the character take them ("pick" on `dummy`), shows the `money`, and 2 seconds later closes the
// panel `canatm` and hides the note on the screen (`dollar`).
#include "platform/core/component.h"

namespace mg {

class atmdraw : public Component {
public:
    static void reflect(ClassBuilder<atmdraw>& c);

    void btnmoney();
    Routine exitatm();

    ObjectRef atm;
    ObjectRef canatm;
    ObjectRef dollar;
    ObjectRef dummy;
    ObjectRef money;
    ObjectRef controls;  // authored in the levels; the machine does not use it
};

}  // namespace mg
