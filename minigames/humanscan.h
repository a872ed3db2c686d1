#pragma once
// humanscan: scanning a waiting person. Rejecting the person loses the level; clearing lets the episode go on
// (the person walks on as `aidummy2`, the controls come back) without reporting any outcome.
#include "minigames/scanner_controller.h"

namespace mg {

class humanscan : public DecidingScanner {
public:
    static void reflect(ClassBuilder<humanscan>& c);

    void reject() override;
    void clear() override;

    ObjectRef aidummy;
    ObjectRef aidummy2;
    ObjectRef action;  // not read

protected:
    void setUp() override;
};

}  // namespace mg
