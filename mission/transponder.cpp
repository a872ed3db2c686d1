/*
 * Carries out a timed teleport: onTriggerEnter starts the Transpond routine, which covers the
 * screen, moves the traveller, swaps the environments, steps the chain on and reveals the screen.
 * The level manager found at creation leads to the HUD whose fader does the covering.
 */
#include "mission/transponder.h"

#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/sibling_chain.h"
#include "platform/core/world.h"
#include "platform/packages/screen_fader.h"
#include "platform/physics/collider.h"

namespace mg {

// Switches both objects together, so a second swap restores the first state; if either is missing,
// neither changes.
void swapEnvironments(GameObject* oldEnv, GameObject* newEnv) {
    if (!oldEnv || !newEnv) return;
    const bool oldShown = oldEnv->activeSelf();
    const bool newShown = newEnv->activeSelf();
    if (!newShown && oldShown) {
        newEnv->setActive(true);
        oldEnv->setActive(false);
    } else if (newShown && !oldShown) {
        newEnv->setActive(false);
        oldEnv->setActive(true);
    }
}

void Transponder::reflect(ClassBuilder<Transponder>& c) {
    c.field("TargetLocation", &Transponder::TargetLocation)
        .field("LM", &Transponder::LM)
        .field("OldEnv", &Transponder::OldEnv)
        .field("NewEnv", &Transponder::NewEnv)
        .op("ActivateNext", &Transponder::ActivateNext);
}

void Transponder::onCreated() { LM = LevelManager::findByTag(world(), "GameManager"); }

void Transponder::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) startRoutine(Transpond(Ref<Collider>(other)));
}

void Transponder::ActivateNext() { stepChainOn(gameObject()); }

// The level's fader: that of the HUD next to the level manager, which is the level's HUD.
void Transponder::coverScreen(bool cover) {
    const LevelManager& lm = *LM;
    const HUD_PopupManager* hud = lm.getComponent<HUD_PopupManager>();
    // Falls back to the manager's own reference when no HUD sits on the same object; with neither,
    // it throws.
    if (!hud) hud = lm.hudPopupManager.get();
    if (!hud) throw MissingReference("the level's HUD_PopupManager");
    ScreenFader& fader = *hud->fader;
    if (cover)
        fader.cover(1);
    else
        fader.reveal(1);
}

Routine Transponder::Transpond(Ref<Collider> other) {
    coverScreen(true);
    // The move waits half a second behind the starting cover, and the reveal waits as long again
    // after it.
    co_await waitSeconds(0.5f);
    GameObject& traveller = other->gameObject();
    const GameObject& target = *TargetLocation;
    traveller.setPosition(target.position());
    traveller.setRotation(target.rotation());
    swapEnvironments(OldEnv.get(), NewEnv.get());
    co_await waitSeconds(0.5f);
    // This link is destroyed only at the end of the frame, so the reveal below can still use LM.
    ActivateNext();
    coverScreen(false);
}

}  // namespace mg
