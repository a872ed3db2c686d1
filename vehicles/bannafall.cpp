#include "vehicles/bannafall.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/physics/collider.h"
#include "vehicles/action_links.h"

namespace mg {

void bannafall::reflect(ClassBuilder<bannafall>& c) {
    c.field("myPlayer", &bannafall::myPlayer)
        .field("sucesssound", &bannafall::sucesssound)
        .field("evcam", &bannafall::evcam)
        .field("a", &bannafall::a);
}

void bannafall::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("banana") || a) return;
    setTriggerOn(myPlayer, "bana");
    setObjectActive(evcam, true);
    // Set first: a missing GameManager must not let the next banana trip the character again.
    a = true;
    runningGameManager(world()).onSuccess();
    setObjectActive(sucesssound, true);
}

}  // namespace mg
