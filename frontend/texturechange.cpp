/*
 * Runs two separate question-and-colour flows, one for clothes and one for sofas. A yes answer
 * hides the HUD controls and swaps the question panel for the colour panel; the colour operations
 * can then be used repeatedly until the done operation closes the panel and restores the controls.
 * A no answer closes the question and restores the controls directly.
 */
#include "frontend/texturechange.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_roles.h"
#include "mission/progress.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/store/current_settings.h"

namespace mg {

namespace {
// The HUD is looked up through the world on each call, and without one the call does nothing while
// the panels still switch.
void hideControls(const World& world) {
    if (HUD_PopupManager* hud = currentHud(world)) hud->onhideControl();
}
void showControls(const World& world) {
    if (HUD_PopupManager* hud = currentHud(world)) hud->onshowcontrol();
}
}  // namespace

void texturechange::reflect(ClassBuilder<texturechange>& c) {
    c.field("ChanegMaterial", &texturechange::ChanegMaterial)
        .field("Purple", &texturechange::Purple)
        .field("blue", &texturechange::blue)
        .field("PlayerMaterial", &texturechange::PlayerMaterial)
        .field("sofa1", &texturechange::sofa1)
        .field("sofa2", &texturechange::sofa2)
        .field("sofa3", &texturechange::sofa3)
        .field("sofamaterial", &texturechange::sofamaterial)
        .field("mainpanel", &texturechange::mainpanel)
        .field("colorpanel", &texturechange::colorpanel)
        .field("mainsofapanel", &texturechange::mainsofapanel)
        .field("sofacolorpanel", &texturechange::sofacolorpanel)
        .op("yesbtn", &texturechange::yesbtn)
        .op("nobtn", &texturechange::nobtn)
        .op("white", &texturechange::white)
        .op("purple", &texturechange::purple)
        .op("Bluee", &texturechange::Bluee)
        .op("donebtn", &texturechange::donebtn)
        .op("sofayes", &texturechange::sofayes)
        .op("sofano", &texturechange::sofano)
        .op("Sofa1", &texturechange::Sofa1)
        .op("Sofa2", &texturechange::Sofa2)
        .op("Sofa3", &texturechange::Sofa3)
        .op("sofadonebtn", &texturechange::sofadonebtn);
}

// Leaves the controls hidden on return; donebtn must follow to bring them back.
void texturechange::yesbtn() {
    hideControls(world());
    setObjectActive(mainpanel, false);
    setObjectActive(colorpanel, true);
}

// Ends the flow without opening the colour panel, so donebtn will not be there to restore the
// controls.
void texturechange::nobtn() {
    setObjectActive(mainpanel, false);
    showControls(world());
}

// No material is applied or undone here; the last colour picked was already put on when it was
// clicked.
void texturechange::donebtn() {
    setObjectActive(colorpanel, false);
    showControls(world());
}

void texturechange::sofayes() {
    hideControls(world());
    setObjectActive(mainsofapanel, false);
    setObjectActive(sofacolorpanel, true);
}

// Closes only the sofa question; the clothes panels are not touched.
void texturechange::sofano() {
    showControls(world());
    setObjectActive(mainsofapanel, false);
}

void texturechange::sofadonebtn() {
    setObjectActive(sofacolorpanel, false);
    showControls(world());
}

}  // namespace mg
