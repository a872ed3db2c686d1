/*
 * Runs a tapping contest on one fill image: update drains the meter and judges it, while btn adds
 * taps between updates. The level of the meter lives in the image, so the short-lived FillMeter
 * objects made by each method act on the same value.
 */
#include "minigames/joging.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "mission/level_roles.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace mg {

const MeterTuning joging::kTuning{
    .start = 0.3f, .drainPerFrame = 0.00005f, .gainPerTap = 0.01f, .winLine = 0.95, .comparison = WinComparison::AtLeast};

void joging::reflect(ClassBuilder<joging>& c) {
    c.field("AM", &joging::AM)
        .field("myPlayer", &joging::myPlayer)
        .field("y1", &joging::y1)
        .field("y2", &joging::y2)
        .field("y3", &joging::y3)
        .field("GM", &joging::GM)
        .field("Mask", &joging::Mask)
        .op("btn", &joging::btn);
}

void joging::onCreated() {
    if (HUD_PopupManager* hud = currentHud(world())) hud->onhideControl();
    if (meterImagePresent(Mask, *this, missingMask_)) meter().reset();
}

void joging::update() {
    if (!meterImagePresent(Mask, *this, missingMask_)) return;
    const FillMeter m = meter();
    m.drain(world().time().deltaTime);
    // Judged after this frame's drain. The Idle trigger and the log line repeat each frame the
    // meter is empty; the sound and onFail sit behind both flags, so an earlier win also blocks
    // them.
    if (m.empty()) {
        setTriggerOn(myPlayer, "Idle");
        debugLog("level fail");
        if (!d && !e) {
            d = true;
            playSound(AM, &mg::AudioManager::Lose);
            gameManagerOn(GM, "GM").onFail();
        }
    }
    if (m.won()) {
        setTriggerOn(myPlayer, "Idle");
        if (!e && !d) {
            e = true;
            playSound(AM, &mg::AudioManager::Win);
            gameManagerOn(GM, "GM").onSuccess();
        }
        debugLog("level clear");
    }
}

void joging::btn() {
    meter().tap(world().time().deltaTime);
    const char* trigger = a ? "yoga" : "yoga1";
    for (const ObjectRef* runner : {&myPlayer, &y1, &y2, &y3}) setTriggerOn(*runner, trigger);
    // Flipped after the loop so that all four runners get the same trigger: "yoga" on the first
    // tap, "yoga1" on the second, "yoga" on the third.
    a = !a;
}

}  // namespace mg
