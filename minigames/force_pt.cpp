/*
 * Runs two things that meet in update(): a prompt cycle that makes one button of btns pressable
 * for a while, and exercise presses that clear the ready flag a. A frame that finds a pressable
 * prompt while a is clear scores ten points and sets a again, so one exercise press earns at most
 * one score. btnchk() raises IsActiveNot when its cycle is over, which lets update() start the
 * next one. Clicks on subscribed prompts end the window early through clickk().
 */
#include "minigames/force_pt.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "mission/level_roles.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

#include <string>

namespace mg {

void forcePT::reflect(ClassBuilder<forcePT>& c) {
    c.field("anim", &forcePT::anim)
        .field("countt", &forcePT::countt)
        .field("btns", &forcePT::btns)
        .field("a", &forcePT::a)
        .field("b", &forcePT::b)
        .field("scorevalue", &forcePT::scorevalue)
        .field("score", &forcePT::score)
        .field("levelsucesss", &forcePT::levelsucesss)
        .field("levelfail", &forcePT::levelfail)
        .field("GM", &forcePT::GM)
        .field("btnsss", &forcePT::btnsss)
        .field("controlss", &forcePT::controlss)
        .field("timer", &forcePT::timer)
        .op("situpss", &forcePT::situpss)
        .op("pushups", &forcePT::pushups)
        .op("circless", &forcePT::circless)
        .op("bellys", &forcePT::bellys)
        .op("clickk", &forcePT::clickk)
        .op("btnchk", &forcePT::btnchk);
}

void forcePT::onCreated() {
    if (HUD_PopupManager* hud = currentHud(world())) hud->onhideControl();
    setObjectActive(controlss, false);
}

void forcePT::setPromptsClickable(int only) {
    // Each button is written, not just the chosen one: 2 leaves btns[2] pressable and the rest
    // not, while -1 matches no index.
    for (std::size_t i = 0; i < btns.size(); ++i)
        if (Button* b = btns[i].get()) b->setInteractable(static_cast<int>(i) == only);
}

void forcePT::showScore(int value) {
    if (Text* t = score.get()) t->setText(std::to_string(value));
}

Routine forcePT::btnchk() {
    const int r = world().random().range(0, 4);
    // Lowered before the first wait, because update() starts a cycle in any frame that finds it
    // true.
    IsActiveNot = false;
    co_await waitSeconds(4);
    setPromptsClickable(r);
    co_await waitSeconds(2);
    setPromptsClickable(-1);
    IsActiveNot = true;
    debugLog("case" + std::to_string(r));
}

void forcePT::exercise(const char* trigger, bool clearAlways, std::initializer_list<int> subscribeTo) {
    setObjectActive(controlss, false);
    b = true;
    ++countt;
    // A press while a is clear plays nothing, since the previous exercise is still waiting for its
    // prompt.
    if (a) {
        for (const Ref<Animator>& model : anim)
            if (Animator* m = model.get()) m->setTrigger(trigger);
        a = false;
    }
    if (clearAlways) a = false;
    // One more subscription per press, also when the button has one already.
    for (int i : subscribeTo) {
        if (i >= static_cast<int>(btns.size())) continue;
        if (Button* button = btns[static_cast<std::size_t>(i)].get())
            button->onClick.addListener(*this, [self = Ref<forcePT>(this)] {
                // The reference is looked up at click time, so a click that finds the drill gone
                // does nothing.
                if (forcePT* drill = self.get()) drill->clickk();
            });
    }
}

void forcePT::situpss() { exercise("situps", true, {0}); }
void forcePT::pushups() { exercise("push", false, {1}); }
void forcePT::circless() { exercise("circle", false, {1, 2, 3}); }
void forcePT::bellys() { exercise("Belly", false, {1, 2, 3}); }

void forcePT::clickk() { setPromptsClickable(-1); }

void forcePT::update() {
    // Tens added from 0 land exactly on 100, which this equality relies on. The tenth score is
    // made in the loop below, so the win follows one frame later.
    if (scorevalue == 100 && !succeeded_) {
        // Set before onSuccess(), so a missing GameManager throws once and not again in each later
        // frame.
        succeeded_ = true;
        showScore(100);
        debugLog("200");
        debugLog("Mission Clear");
        setObjectActive(btnsss, false);
        gameManagerOn(GM, "GM").onSuccess();
    }
    for (const Ref<Button>& prompt : btns) {
        const Button* button = prompt.get();
        if (button && button->interactable() && !a) {
            debugLog("Button 1 pressed 1 time");
            a = true;
            scorevalue += 10;
            showScore(scorevalue);
        }
    }
    if (IsActiveNot) startRoutine(btnchk());
}

}  // namespace mg
