/*
 * Reads the difficulty from the settings every frame, turns it into the catching distance, then
 * catches, chases or patrols, in that order of preference. A catch reports the loss, moves the
 * player away and leaves catchPending_ set; onfailresume() consumes that flag and undoes what the
 * catch switched on. The difficulty screen is reached only by class and field name, through
 * reflection, so this code does not depend on its type.
 */
#include "minigames/teachercaught11.h"

#include "mission/progress.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/core/published_instance.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/scene/field_json.h"
#include "platform/store/current_settings.h"
#include "platform/ui/canvas.h"

#include <string>

namespace mg {

namespace {

constexpr const char* kDifficultyScreenClass = "selectmode";
constexpr const char* kDifficultyField = "speed";

// The difficulty screen's component in this world, if any.
Component* findDifficultyScreen(const World& world) {
    // The visit is not cut short after a hit, so with several matching screens the last one
    // visited is returned.
    Component* found = nullptr;
    world.visit([&](GameObject& o) {
        for (const auto& c : o.components())
            if (c->className() == kDifficultyScreenClass && c->isCreated() && !c->isDestroyRequested())
                found = c.get();
        return true;
    });
    return found;
}

void writeDifficulty(Component& screen, int difficulty) {
    const FieldInfo* f = screen.classInfo().field(kDifficultyField);
    // A screen whose class has no such field, or no way to reach the field's owner, is left
    // unchanged.
    if (!f || !f->ownerOf) return;
    NoReferences none;
    readField(*f, f->ownerOf(&screen), Json(difficulty), none);
}

}  // namespace

int chaserCatchDistance(int difficulty) {
    switch (difficulty) {
        case 3: return 4;
        case 4: return 5;
        default: return 2;
    }
}

void teachercaught11::reflect(ClassBuilder<teachercaught11>& c) {
    reflectPatrol(c);
    c.field("failcam", &teachercaught11::failcam)
        .field("x", &teachercaught11::x)
        .field("playerrespwanposition", &teachercaught11::playerrespwanposition)
        .field("failpopup", &teachercaught11::failpopup)
        .op("onfailresume", &teachercaught11::onfailresume);
}

teachercaught11* teachercaught11::instacce(const World& world) { return publishedInstance<teachercaught11>(world); }

void teachercaught11::onCreated() {
    world().setTimeScale(0);
    publishInstance(*this);
    debugLog(std::to_string(x));
    takeParts();
}

// Every object of the level is created by now, the difficulty screen's component too when it is there.
void teachercaught11::start() { difficultyScreen_ = findDifficultyScreen(world()); }

void teachercaught11::update() {
    const int difficulty = settings::getInt(world(), store_keys::Difficulty);
    if (Component* screen = difficultyScreen_.get()) writeDifficulty(*screen, difficulty);
    // Overwrites the reflected field every frame, so a value set in the scene lasts only until the
    // first update. Difficulty 3 gives 4, difficulty 4 gives 5, and an unknown value falls back to
    // 2.
    x = chaserCatchDistance(difficulty);
    if (GameObject* p = player()) {
        const float dist = distance(gameObject().position(), p->position());
        if (dist < static_cast<float>(x)) {
            turnTowards(*p);
            setObjectActive(failcam, true);
            if (GameManager* gm = currentGameManager(world())) gm->onFail();
            // Set before the player is moved; without a respawn point the player stays in reach
            // and the next update catches again.
            catchPending_ = true;
            putPlayerBack(*p);
            setObjectActive(fAILSOUND, false);
            return;
        }
        // The catch was tested first, so the chase begins where catching ends: with x = 5 a player
        // at 4 is already caught and one at 6 is followed. With x = 2 a player at exactly 2 gets
        // neither and the patrol goes on.
        if (dist < kChaseRange && dist > 2) {
            debugLog("follow");
            moveTowards(*p);
            turnTowards(*p);
            showWalk();
            return;
        }
    }
    patrol();
    showWalk();
}

void teachercaught11::putPlayerBack(GameObject& p) {
    if (const GameObject* respawn = playerrespwanposition.get()) p.setPosition(respawn->position());
}

void teachercaught11::onfailresume() {
    if (!catchPending_) return;
    // Cleared before anything else, so a second press for the same catch does nothing.
    catchPending_ = false;
    if (LevelManager* lm = currentLevelManager(world())) lm->resumeAfterLoss();
    setObjectActive(failcam, false);
    setObjectActive(fAILSOUND, false);
    if (HUD_PopupManager* hud = currentHud(world())) {
        setObjectActive(hud->LevelFailPopup, false);
        setComponentEnabled(hud->PopCanvas, false);
        hud->onShowHUD();
    }
    // The catch already moved the player; doing it again makes play resume from the respawn point
    // even if the player has moved since.
    if (GameObject* p = mplayer.get()) putPlayerBack(*p);
    setObjectActive(failpopup, false);
}

}  // namespace mg
