/*
 * Drives a level from the start button to its outcome and on to the next scene. Winning and losing
 * take the same path: the level manager is told the outcome, an ad is requested, and a routine
 * hides the HUD, waits, and opens its popup on PopCanvas. Pausing and resuming are counterparts
 * over the HUD, the drag of the cars and the level's timer flag. The popup buttons then load a
 * scene, and both the next-level button and the video reward end in goToNextLevel().
 */
#include "mission/game_manager.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "mission/progress.h"
#include "mission/settings_screen.h"
#include "platform/core/object_switches.h"
#include "platform/core/screen.h"
#include "platform/core/saturating.h"
#include "platform/core/world.h"
#include "platform/packages/ad_provider.h"
#include "platform/physics/rigidbody.h"

namespace mg {

// With 4.9 seconds left the first test returns 1, with 7.5 the second returns 2 and with 30 the
// third returns 3; 60 passes them all and gives 0, which Success() takes as no rating. A negative
// time counts as below 5 and still gives one star.
int starsForRemainingTime(float remaining) {
    if (remaining < 5) return 1;
    if (remaining > 5 && remaining < 10) return 2;
    if (remaining > 10 && remaining < 50) return 3;
    return 0;
}

void showMomentAd(World& world) {
    AdProvider& ads = adsOf(world);
    if (ads.isRewardedVideoAvailable(kDefaultPlacement))
        ads.showRewardedVideo(kDefaultPlacement);
    else
        ads.showInterstitial(kDefaultPlacement);
}

void GameManager::reflect(ClassBuilder<GameManager>& c) {
    c.field("hudPopupManager", &GameManager::hudPopupManager)
        .field("AudioManager", &GameManager::AudioManager)
        .field("levelManager", &GameManager::levelManager)
        .field("carss", &GameManager::carss)
        .field("carss2", &GameManager::carss2)
        .field("star1", &GameManager::star1)
        .field("star2", &GameManager::star2)
        .field("star3", &GameManager::star3)
        .field("vcont", &GameManager::vcont)
        .op("onSuccess", &GameManager::onSuccess)
        .op("onFail", &GameManager::onFail)
        .op("StartOK", &GameManager::StartOK)
        .op("OnPause", &GameManager::OnPause)
        .op("OnResume", &GameManager::OnResume)
        .op("onReload", &GameManager::onReload)
        .op("onHome", &GameManager::onHome)
        .op("onHomeSuccess", &GameManager::onHomeSuccess)
        .op("onNextLevel", &GameManager::onNextLevel)
        .op("onVideoSkip", &GameManager::onVideoSkip)
        .op("ggggg", &GameManager::ggggg)
        .op("onRateUs", &GameManager::onRateUs)
        .op("OnRateUsLater", &GameManager::OnRateUsLater)
        .op("onHideObjective", &GameManager::onHideObjective)
        .op("Success", &GameManager::Success)
        .op("failed", &GameManager::failed);
}

void GameManager::onCreated() {
    world().setTimeScale(1);
    screenOf(world()).setOrientation(ScreenOrientation::LandscapeLeft);
    publishRole(*this);
    // Requested at creation, ahead of the first showMomentAd(), which picks a rewarded video only
    // if one is available by then.
    adsOf(world()).loadRewardedVideo();
}

void GameManager::update() {
    world().setTargetFrameRate(300);
    const InputState& input = world().input();
    // While a panel has frozen the game (time scale 0) the outcome's popups could never come: the keys wait.
    if (world().timeScale() <= 0) return;
    // Key 0 loses the level and key 1 wins it; when both are released in the same frame only the
    // loss runs.
    if (input.getKeyUp("0"))
        onFail();
    else if (input.getKeyUp("1"))
        onSuccess();
}

// An unset reference or an object without a Rigidbody is skipped, so a level may use two bodies,
// one or none. The value overwrites the body's drag: 10 on pause or loss, and 0 on resume whatever
// it was before.
void GameManager::setBodiesDrag(float drag) {
    for (const ObjectRef* body : {&carss, &carss2})
        if (GameObject* o = body->get())
            if (Rigidbody* rb = o->getComponent<Rigidbody>()) rb->drag = drag;
}

void GameManager::click() { playSound(AudioManager, &mg::AudioManager::Click); }

int GameManager::levelNumber() const {
    const LevelManager* lm = levelManager.get();
    return lm ? lm->getLevelNumber() : 0;
}

void GameManager::onSuccess() {
    if (LevelManager* lm = levelManager.get()) lm->decideOutcome(LevelOutcome::Won);
    showMomentAd(world());
    startRoutine(Success());
}

void GameManager::onFail() {
    if (LevelManager* lm = levelManager.get()) lm->decideOutcome(LevelOutcome::Lost);
    showMomentAd(world());
    startRoutine(failed());
}

Routine GameManager::Success() {
    if (HUD_PopupManager* hud = hudPopupManager.get()) hud->onHideHUD();
    // Winning level 4 unlocks level 5. This comes before the wait, so the unlock does not depend
    // on the routine outliving that second. Without a level manager levelNumber() is 0, and level
    // 1 is unlocked.
    progress::unlockLevel(world(), saturatingAdd(levelNumber(), 1));
    co_await waitSeconds(1);
    setObjectActive(vcont, false);
    // Looked up again after the wait, because the reference may have become empty in the meantime.
    HUD_PopupManager* hud = hudPopupManager.get();
    if (hud) setObjectActive(hud->LevelUpPopup, true);
    if (hud) setComponentEnabled(hud->PopCanvas, true);
    const LevelManager* lm = currentLevelManager(world());
    if (!lm || !lm->isTimeTrial) co_return;
    const int stars = starsForRemainingTime(lm->ObjectiveTimer);
    if (stars == 0) co_return;
    // The stars add up: a rating of 2 switches on star1 and star2, and a rating of 3 switches on
    // all three.
    setObjectActive(star1, true);
    if (stars >= 2) setObjectActive(star2, true);
    if (stars >= 3) setObjectActive(star3, true);
}

Routine GameManager::failed() {
    // Set before the wait, so the cars are already being slowed during the two seconds that lead
    // up to the popup.
    setBodiesDrag(10);
    if (HUD_PopupManager* hud = hudPopupManager.get()) hud->onHideHUD();
    co_await waitSeconds(2);
    if (HUD_PopupManager* hud = hudPopupManager.get()) {
        setObjectActive(hud->LevelFailPopup, true);
        setComponentEnabled(hud->PopCanvas, true);
    }
}

void GameManager::StartOK() {
    showMomentAd(world());
    world().setTimeScale(1);
    HUD_PopupManager* hud = hudPopupManager.get();
    LevelManager* lm = levelManager.get();
    if (hud) {
        setObjectActive(hud->StartOKButton, false);
        setComponentEnabled(hud->PopCanvas, false);
        // onShowHUD() only enables the Canvas component, so when the level starts in the car the
        // canvas's object is made active here first.
        if (lm && lm->getPlayerState() == PlayerState::onRide) setObjectActive(hud->VehicleCanvas, true);
        hud->onShowHUD();
    }
    click();
    if (!lm) return;
    // A level without a clock hides the timer panel, which is the parent of the time text; a time
    // trial starts counting only here, once the player has pressed start.
    if (!lm->isTimeTrial) {
        if (hud && hud->TimeText)
            if (GameObject* panel = hud->TimeText->gameObject().parent()) panel->setActive(false);
    } else {
        lm->UseTimer = true;
    }
}

void GameManager::OnPause() {
    showMomentAd(world());
    setBodiesDrag(10);
    if (HUD_PopupManager* hud = hudPopupManager.get()) {
        setComponentEnabled(hud->PopCanvas, true);
        hud->onHideHUD();
        setObjectActive(hud->PausePopup, true);
        // Every level's pause popup offers the settings, below its own buttons.
        if (GameObject* popup = hud->PausePopup.get()) addSettingsButton(*popup, {0, -250}, {300, 80});
    }
    playSound(AudioManager, &mg::AudioManager::popUpSound);
    // Stopping the timer needs no mode check, but OnResume() starts it again only for a time
    // trial, so that resuming does not set a clock running in other levels.
    if (LevelManager* lm = levelManager.get()) lm->UseTimer = false;
}

void GameManager::OnResume() {
    world().setTimeScale(1);
    showMomentAd(world());
    setBodiesDrag(0);
    click();
    if (HUD_PopupManager* hud = hudPopupManager.get()) {
        setComponentEnabled(hud->PopCanvas, false);
        hud->onShowHUD();
        setObjectActive(hud->PausePopup, false);
    }
    if (LevelManager* lm = levelManager.get())
        if (lm->isTimeTrial) lm->UseTimer = true;
    setObjectActive(vcont, true);
}

void GameManager::onReload() {
    click();
    // The scene to load is named by the level manager, so without one the press only clicks and
    // writes a log line.
    const LevelManager* lm = levelManager.get();
    if (!lm) {
        debugLog("reload: the level controller is gone");
        return;
    }
    world().loadScene(lm->LevelName);
}

void GameManager::onHome() {
    click();
    world().loadScene(scene_names::Menu);
}

void GameManager::onHomeSuccess() {
    click();
    world().loadScene(scene_names::Menu);
}

void GameManager::goToNextLevel() {
    // The choice is stored before the level select is loaded, so that scene can find it. From
    // level 4 this selects level 5.
    progress::selectAndPickCharacter(world(), saturatingAdd(levelNumber(), 1));
    world().loadScene(scene_names::LevelSelect);
}

void GameManager::onNextLevel() {
    click();
    goToNextLevel();
}

void GameManager::onVideoSkip() {
    AdProvider& ads = adsOf(world());
    // The subscription outlives this level; the handle makes a late reward a no-op once the level is gone.
    ads.subscribeRewardedVideoWatched(Ref<Component>(this), [self = Ref<GameManager>(this)] {
        if (GameManager* gm = self.get()) gm->ggggg();
    });
    click();
    (void)ads.isRewardedVideoAvailable(kDefaultPlacement);
    // Shown only after the subscription above, so the video cannot finish before there is a
    // listener for its reward.
    ads.showRewardedVideo(kDefaultPlacement);
}

void GameManager::ggggg() {
    // Without this test levelNumber() would give 0 for a level that is gone, and the reward would
    // select level 1.
    if (!levelManager) {
        debugLog("video skip: the level is gone");
        return;
    }
    goToNextLevel();
}

void GameManager::onRateUs() { click(); }

void GameManager::OnRateUsLater() { click(); }

void GameManager::onHideObjective() {
    if (HUD_PopupManager* hud = hudPopupManager.get()) {
        setComponentEnabled(hud->PopCanvas, false);
        if (Dropdown* list = hud->ObjectiveList.get()) list->hide();
    }
}

}  // namespace mg
