/*
 * Connects the level's start button to the walkers on this object. start finds the managers by tag
 * and adds the listener; a press then leads to startNM, which enables the walkers.
 */
#include "props/start_navmesh.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/nm_move_to_des.h"
#include "mission/nm_patrol.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace mg {

void startNavmesh::reflect(ClassBuilder<startNavmesh>& c) {
    c.field("GM", &startNavmesh::GM).op("startNM", &startNavmesh::startNM);
}

void startNavmesh::start() {
    GameObject* managers = world().findWithTag("GameManager");
    // Throwing here ends start before a listener is added.
    if (!managers) throw MissingReference("an object tagged GameManager");
    GM = managers->getComponent<GameManager>();
    const HUD_PopupManager* hud = managers->getComponent<HUD_PopupManager>();
    if (!hud) throw MissingReference("HUD_PopupManager on " + managers->path());
    Button& startButton = *hud->StartOKButton;
    // The listener holds a Ref instead of a bare this, so a press after the component is gone does
    // nothing.
    const Ref<startNavmesh> self(this);
    startButton.onClick.addListener(*this, [self] {
        if (startNavmesh* s = self.get()) s->startNM();
    });
}

void startNavmesh::startNM() {
    // Either walker may be absent; the one present is still enabled.
    if (NM_Patrol* p = getComponent<NM_Patrol>()) p->setEnabled(true);
    if (NM_MoveToDes* m = getComponent<NM_MoveToDes>()) m->setEnabled(true);
}

}  // namespace mg
