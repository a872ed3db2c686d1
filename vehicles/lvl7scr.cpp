/*
 * Runs a prompt-and-press game on a repeating timer. `chooserand` picks `currentval` and arms
 * `canpress`; the dance ops feed `dance`, which disarms it and scores the press; `update` copies
 * the counters to the texts and decides the outcome. `canpress` links timer and buttons: still set
 * at the next prompt, it means that no press came.
 */
#include "vehicles/lvl7scr.h"

#include "mission/audio_manager.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "vehicles/action_links.h"

#include <string>

namespace mg {
namespace {

// Writes white with the given alpha, replacing any tint the graphic had.
void setButtonAlpha(const Ref<Button>& button, float alpha) {
    if (const Button* b = button.get())
        if (Graphic* g = b->targetGraphic()) g->color = Color{1, 1, 1, alpha};
}

void showNumber(const std::vector<Ref<Text>>& texts, std::size_t entry, int value) {
    if (entry < texts.size())
        if (Text* t = texts[entry].get()) t->setText(std::to_string(value));
}

}  // namespace

void Lvl7scr::reflect(ClassBuilder<Lvl7scr>& c) {
    c.callsLater({"chooserand"});
    c.field("gamemanager", &Lvl7scr::gamemanager)
        .field("AM", &Lvl7scr::AM)
        .field("buttons", &Lvl7scr::buttons)
        .field("lives", &Lvl7scr::lives)
        .field("score", &Lvl7scr::score)
        .field("currentval", &Lvl7scr::currentval)
        .field("canpress", &Lvl7scr::canpress)
        .field("runonce", &Lvl7scr::runonce)
        .field("livesnscore", &Lvl7scr::livesnscore)
        .field("playeranimator", &Lvl7scr::playeranimator)
        .op("chooserand", &Lvl7scr::chooserand)
        .op("dance0", &Lvl7scr::dance0)
        .op("dance1", &Lvl7scr::dance1)
        .op("dance2", &Lvl7scr::dance2)
        .op("dance3", &Lvl7scr::dance3);
}

void Lvl7scr::onCreated() {
    invokeRepeating("chooserand", kFirstPrompt, kPromptPeriod);
    lives = kLives;
    dimAll();
    if (Animator* a = playeranimator.get()) {
        a->crossFadeInFixedTime("dan", 0.1f, 5);
        a->play("dan", 5);
    }
}

void Lvl7scr::chooserand() {
    // Still armed means the last prompt went unpressed. The flag is false by default, so the first
    // prompt costs nothing.
    if (canpress) {
        --lives;
        playClip(false);
    }
    dimAll();
    currentval = world().random().range(0, kButtons);
    light(currentval);
    canpress = true;
}

void Lvl7scr::dance(int pressed) {
    // Only the first press after a prompt counts; a second finds the flag down and just dims the
    // buttons. With `currentval` 2, `dance2` adds a point, while `dance1` costs a life and a later
    // `dance2` changes nothing.
    if (canpress) {
        canpress = false;
        if (pressed == currentval) {
            ++score;
            playClip(true);
        } else {
            --lives;
            playClip(false);
        }
    }
    dimAll();
}

void Lvl7scr::update() {
    showNumber(livesnscore, 0, lives);
    showNumber(livesnscore, 1, score);
    // Repeated on each update, so a HUD switched on elsewhere is hidden again.
    if (const GameObject* gm = gamemanager.get())
        if (const HUD_PopupManager* hud = gm->getComponent<HUD_PopupManager>())
            if (Canvas* canvas = hud->HUD.get()) canvas->gameObject().setActive(false);
    if (runonce) return;
    // Lives are tested first, so running out of them beats a full score. The flag goes up before
    // the report, and later updates return above.
    if (lives <= 0) {
        runonce = true;
        gameManagerOn(gamemanager, "gamemanager").onFail();
    } else if (score >= kWinningScore) {
        runonce = true;
        gameManagerOn(gamemanager, "gamemanager").onSuccess();
    }
}

void Lvl7scr::dimAll() {
    for (const Ref<Button>& b : buttons) setButtonAlpha(b, kDimmedAlpha);
}

void Lvl7scr::light(int index) {
    dimAll();
    // With fewer than four buttons linked, a prompt beyond the list leaves them all dim but still
    // has to be answered.
    if (index >= 0 && static_cast<std::size_t>(index) < buttons.size()) setButtonAlpha(buttons[index], 1);
}

void Lvl7scr::playClip(bool right) {
    if (AudioManager* am = AM.get()) am->PlaySound(right ? am->correct : am->wrong);
}

}  // namespace mg
