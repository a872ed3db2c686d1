#pragma once
// scancontrols: a car scan without a decision. Entering the volume puts the scanned car in place of the player's
// car; a complete scan hides the scan button and wins the level 3 seconds later (once).
#include "minigames/scanner_controller.h"

namespace mg {

class scancontrols : public ScannerController {
public:
    static void reflect(ClassBuilder<scancontrols>& c);

    // One second, scan button hidden; two more, success.
    Routine scancomp();

    ObjectRef dumpl;
    ObjectRef dumcar;
    ObjectRef plcar;

protected:
    void setUp() override;
    void entrySteps() override;
    void completed() override;

private:
    bool completionStarted_ = false;
};

}  // namespace mg
