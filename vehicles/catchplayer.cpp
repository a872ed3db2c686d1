/*
 * Runs a countdown against a health fill. Touches only lower the fill; `update()` judges both, the
 * empty bar before the clock, so a loss takes precedence when both fall in one frame. Loss and win
 * claim the same `outcome_`, which is what keeps them exclusive.
 */
#include "vehicles/catchplayer.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

#include <cstdio>

namespace mg {

namespace {
constexpr float kCatchDamage = 0.2f;
}

std::string survivalTimeText(float seconds) {
    // Rounded to hundredths first, so a last frame a few milliseconds below zero does not show "-0.01".
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
    // The sign is tested on the text, so -0.004, printed as "-0.00", also becomes "0.00". The
    // self-comparison is true only for NaN.
    if (text[0] == '-' || seconds != seconds) return "0.00";
    return text;
}

void catchplayer::reflect(ClassBuilder<catchplayer>& c) {
    c.field("timerIsRunning", &catchplayer::timerIsRunning)
        .field("timeRemaining", &catchplayer::timeRemaining)
        .field("timeText", &catchplayer::timeText)
        .field("Mask", &catchplayer::Mask)
        .field("AM", &catchplayer::AM)
        .field("progresBarr", &catchplayer::progresBarr)
        .field("moral", &catchplayer::moral)
        .field("timeeText", &catchplayer::timeeText)
        .field("d", &catchplayer::d);
}

void catchplayer::onCreated() {
    if (HUD_PopupManager* hud = currentHud(world())) setObjectActive(hud->PauseButton, false);
    setObjectActive(progresBarr, true);
    setObjectActive(timeeText, true);
    timerIsRunning = true;
    if (damageBarPresent(Mask, *this, missingMask_)) Mask->setFillAmount(1);
}

void catchplayer::onTriggerEnter(Collider& other) { touched(other.gameObject()); }

void catchplayer::onCollisionEnter(const Collision& collision) {
    if (const GameObject* other = collision.gameObject.get()) touched(*other);
}

void catchplayer::touched(const GameObject& other) {
    if (!other.compareTag("Player")) return;
    if (!damageBarPresent(Mask, *this, missingMask_)) return;
    // In a 0.02 s frame a touch costs 0.2002, so five touches empty a full bar.
    Mask->setFillAmount(Mask->fillAmount() - (kCatchDamage + world().deltaTime() / 100));
}

void catchplayer::update() {
    if (Text* shown = timeText.get()) shown->setText(survivalTimeText(timeRemaining));
    // `firstTime()` must stay last in this condition: it uses up the outcome when called, and
    // tested earlier it would do so while the bar still had health.
    if (damageBarPresent(Mask, *this, missingMask_) && Mask->fillAmount() <= 0 && outcome_.firstTime()) {
        // Stopping the clock makes the check below return, so `win()` is not reached after a loss.
        timerIsRunning = false;
        if (GameManager* gm = currentGameManager(world())) gm->onFail();
    }
    if (!timerIsRunning) return;
    if (timeRemaining > 0) {
        timeRemaining -= world().deltaTime();
        // The win waits for the next frame: 0.01 left minus 0.02 gives -0.01, and the following
        // update calls `win()`, which resets it to 0.
        return;
    }
    win();
}

void catchplayer::win() {
    debugLog("Time has run out!");
    timeRemaining = 0;
    timerIsRunning = false;
    if (!outcome_.firstTime()) return;
    setObjectActive(moral, true);
    if (GameManager* gm = currentGameManager(world())) gm->onSuccess();
    if (Mask) Mask->setFillAmount(1);
    if (LevelManager* lm = currentLevelManager(world())) setObjectActive(lm->EventCamera, true);
    if (!d) {
        d = true;
        // The level's current manager supplies the clip when there is one, otherwise `AM` does;
        // `AM` plays it in both cases.
        const mg::AudioManager* current = currentAudioManager(world());
        AM->PlaySound(current ? current->Win : AM->Win);
    }
}

}  // namespace mg
