/*
 * Presses of the scan button raise the fill of `Mask`, and that fill is the only record of
 * progress. `update` polls it and hands over to the derived controller's `completed`. For deciding
 * scanners this offers two buttons, whose operations close the set-up and report the outcome.
 */
#include "minigames/scanner_controller.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace mg {

void ScannerController::onCreated() {
    Mask->setFillAmount(kScanMeterStart);
    scancam->setActive(true);
    setUp();
}

void ScannerController::onTriggerEnter(Collider&) {
    hudOn(gm).onhideControl();
    entrySteps();
    scansystem->setActive(true);
}

// At 0.02 seconds per frame a press adds 0.1502: from 0.01, six presses reach 0.9112 and the
// seventh passes 0.95.
void ScannerController::scan() { Mask->setFillAmount(Mask->fillAmount() + (world().deltaTime() / 100.0f + kScanPressGain)); }

bool ScannerController::scanComplete() const { return Mask->fillAmount() > kScanComplete; }

void ScannerController::update() {
    // A scanner without its meter was reported when it was created; it never completes.
    if (!Mask || !scanComplete()) return;
    debugLog("asdasd");
    completed();
}

// Runs every frame once complete; repeating it is harmless because it only sets fixed states.
void DecidingScanner::completed() {
    btnscan->setActive(false);
    btnclear->setActive(true);
    btnreject->setActive(true);
}

void DecidingScanner::rejectWith(bool won) {
    hudOn(gm).onshowcontrol();
    animatorOn(dummy).setTrigger("scan");
    GameManager& game = gameManagerOn(gm);
    if (won)
        game.onSuccess();
    else
        game.onFail();
    scanobj->setActive(false);
    scansystem->setActive(false);
    scancam->setActive(false);
    nav->setActive(true);
}

}  // namespace mg
