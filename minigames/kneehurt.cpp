/*
 * Reacts to an enemy entering the trigger volume by switching the scene at once, and leaves the
 * win to a delayed routine so that the hurt scene shows first.
 */
#include "minigames/kneehurt.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"

namespace mg {

void kneehurt::reflect(ClassBuilder<kneehurt>& c) {
    c.field("aiplayer", &kneehurt::aiplayer)
        .field("trap", &kneehurt::trap)
        .field("trap2", &kneehurt::trap2)
        .field("hurtcam", &kneehurt::hurtcam)
        .field("gm", &kneehurt::gm)
        .field("audioclip", &kneehurt::audioclip)
        .op("kneetrap", &kneehurt::kneetrap);
}

void kneehurt::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("enemy")) return;
    // The animation goes to aiplayer as set in the scene; the collider that entered serves just
    // for the tag test.
    setTriggerOn(aiplayer, "hurt");
    hideControlsOn(gm);
    if (AudioSource* sound = audioclip.get()) sound->play();
    setObjectActive(trap, false);
    setObjectActive(trap2, true);
    setObjectActive(hurtcam, true);
    startRoutine(kneetrap());
}

Routine kneehurt::kneetrap() {
    co_await waitSeconds(kWinAfter);
    gameManagerOn(gm, "gm").onSuccess();
}

}  // namespace mg
