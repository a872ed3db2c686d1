#pragma once
// scancontrols2: a person scan whose decisions are the other way round: rejecting the person wins the level,
// clearing them loses it.
#include "minigames/scanner_controller.h"

namespace mg {

class scancontrols2 : public DecidingScanner {
public:
    static void reflect(ClassBuilder<scancontrols2>& c);

    void reject() override;
    void clear() override;

protected:
    void setUp() override;
};

}  // namespace mg
