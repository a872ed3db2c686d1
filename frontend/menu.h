#pragma once
// The main menu (scene "Menu"): play, rate, share (see share.h) and exit with its confirmation popup.
#include "platform/core/component.h"

namespace mg {

class menu : public Component {
public:
    static void reflect(ClassBuilder<menu>& c);

    void start() override;

    // Interstitial ad, then the level select.
    void play();
    // Opens the store page with the system's handler for web addresses.
    void rateus();
    // Interstitial ad, then the exit confirmation.
    void exit();
    void exityes();
    // Hides the confirmation one second later; it stays usable meanwhile.
    void exitno();
    Routine closeexit();

    ObjectRef exitpopup;
};

}  // namespace mg
