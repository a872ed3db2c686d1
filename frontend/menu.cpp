/*
 * Answers the main menu's buttons. start resets time scale and orientation; play and exit first
 * ask for an interstitial and then go on without checking its outcome. Leaving takes two steps:
 * exit shows the popup, then exityes requests the quit, or exitno starts the routine that hides
 * the popup.
 */
#include "frontend/menu.h"

#include "frontend/store_page.h"
#include "mission/progress.h"
#include "platform/core/app_quit.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/packages/ad_provider.h"
#include "platform/packages/android_bridge.h"

namespace mg {

void menu::reflect(ClassBuilder<menu>& c) {
    c.field("exitpopup", &menu::exitpopup)
        .op("play", &menu::play)
        .op("rateus", &menu::rateus)
        .op("exit", &menu::exit)
        .op("exityes", &menu::exityes)
        .op("exitno", &menu::exitno)
        .op("closeexit", &menu::closeexit);
}

void menu::start() {
    world().setTimeScale(1);
    screenOf(world()).setOrientation(ScreenOrientation::LandscapeLeft);
}

void menu::play() {
    adsOf(world()).showInterstitial(kDefaultPlacement);
    world().loadScene(scene_names::LevelSelect);
}

void menu::rateus() { androidOf(world()).openUrl(storePageAddress); }

void menu::exit() {
    adsOf(world()).showInterstitial(kDefaultPlacement);
    if (GameObject* popup = exitpopup.get()) popup->setActive(true);
}

void menu::exityes() { requestQuit(world()); }

void menu::exitno() { startRoutine(closeexit()); }

Routine menu::closeexit() {
    co_await waitSeconds(1);
    // Looked up only after the wait, so the popup is not held as a raw pointer across it.
    if (GameObject* popup = exitpopup.get()) popup->setActive(false);
}

}  // namespace mg
