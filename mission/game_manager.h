#pragma once
// GameManager: everything that follows from the level's state. The start button, pause and resume, the level-up
// and level-fail popups with the star rating and the progress update, the popups' navigation buttons, the
// rewarded-video level skip, and the advertisement shown at each of these moments. It sits on the scene object
// tagged "GameManager", next to HUD_PopupManager.
#include "mission/audio_manager.h"
#include "platform/core/component.h"

namespace mg {

class HUD_PopupManager;
class LevelManager;

// Stars for the seconds left on the last objective: 1 below 5, 2 between 5 and 10, 3 between 10 and 50, none at
// exactly 5 or 10 or from 50 on (the bounds are strict).
int starsForRemainingTime(float remaining);

// The advertisement of a level moment: a rewarded video when one is available, else an interstitial. Never waits.
void showMomentAd(World& world);

class GameManager : public Component {
public:
    static void reflect(ClassBuilder<GameManager>& c);

    // Level won: ad, then the Success routine (progress now, popup a second later).
    void onSuccess();
    // Level lost: ad, then the failed routine (popup two seconds later).
    void onFail();
    void StartOK();
    void OnPause();
    void OnResume();
    void onReload();
    void onHome();
    void onHomeSuccess();
    void onNextLevel();
    // Subscribes ggggg to "rewarded video watched to the end" (once per press) and shows a rewarded video.
    void onVideoSkip();
    // The reward of the video skip: the next level through the level select.
    void ggggg();
    void onRateUs();
    void OnRateUsLater();
    void onHideObjective();

    Routine Success();
    Routine failed();

    void onCreated() override;
    void update() override;

    Ref<HUD_PopupManager> hudPopupManager;
    Ref<mg::AudioManager> AudioManager;
    Ref<LevelManager> levelManager;  // set by LevelManager when it is created
    ObjectRef carss;   // physics bodies slowed while paused or lost
    ObjectRef carss2;
    ObjectRef star1;
    ObjectRef star2;
    ObjectRef star3;
    ObjectRef vcont;  // hidden on a win, shown on every resume

private:
    void setBodiesDrag(float drag);
    void click();
    // The selected level; 0 when the level controller is gone.
    int levelNumber() const;
    void goToNextLevel();
};

}  // namespace mg
