#pragma once
// yogamoves: the two yoga poses. The first pose button locks itself and offers the second pose 3 seconds later
// (the yoga camera goes off); the second locks itself and, 4 seconds later, hides the yoga set-up, gives the
// controls back and wins the level. Neither press checks the other, and there is no way to fail.
#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace mg {

class yogamoves : public Component {
public:
    static void reflect(ClassBuilder<yogamoves>& c);

    void btn();   // the first pose
    void btn1();  // the second pose

    Routine activbtn();
    Routine activbtn2();

    void onCreated() override;

    ObjectRef dummy;
    Ref<Button> d1;
    Ref<Button> d2;
    ObjectRef btnnext;
    ObjectRef yogasystem;
    ObjectRef realcontrols;
    ObjectRef gm;  // carries the level's GameManager
    ObjectRef yogacam;
};

}  // namespace mg
