#include "minigames/register_minigames.h"

#include "minigames/btnjog.h"
#include "minigames/cannoncontrols.h"
#include "minigames/cannonmovement.h"
#include "minigames/canonactivation.h"
#include "minigames/canonfire.h"
#include "minigames/classification_activity.h"
#include "minigames/diallockactivator.h"
#include "minigames/dialpadbuttonvalue.h"
#include "minigames/digitaldisplay.h"
#include "minigames/draggable_image.h"
#include "minigames/force_pt.h"
#include "minigames/gymcontrols.h"
#include "minigames/gymcontrols2.h"
#include "minigames/gymcontrols3.h"
#include "minigames/gymcontrols4.h"
#include "minigames/gymcontrolsnew.h"
#include "minigames/gyn.h"
#include "minigames/help.h"
#include "minigames/humanscan.h"
#include "minigames/inventory.h"
#include "minigames/joging.h"
#include "minigames/kidswallcontrols.h"
#include "minigames/kneehurt.h"
#include "minigames/labe_image.h"
#include "minigames/label_imagewith_video.h"
#include "minigames/lock_picker.h"
#include "minigames/lockeddoor.h"
#include "minigames/mobc.h"
#include "minigames/morduedoor.h"
#include "minigames/morguelockeddoor.h"
#include "minigames/newdialogue.h"
#include "minigames/passportapplication.h"
#include "minigames/place_in_order.h"
#include "minigames/push_button_value.h"
#include "minigames/raytest.h"
#include "minigames/report.h"
#include "minigames/scancontrols.h"
#include "minigames/scancontrols2.h"
#include "minigames/slot_handler.h"
#include "minigames/talktrigger.h"
#include "minigames/tapcontrols.h"
#include "minigames/teacheranim.h"
#include "minigames/teachercaught.h"
#include "minigames/teachercaught11.h"
#include "minigames/typewriter.h"
#include "minigames/yogamoves.h"
#include "platform/core/registry.h"

namespace mg {

void registerMinigamesTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::global();
    // Gym workout
    r.add<gymcontrols>("gymcontrols");
    r.add<gymcontrols2>("gymcontrols2");
    r.add<gymcontrols3>("gymcontrols3");
    r.add<gymcontrols4>("gymcontrols4");
    r.add<gymcontrolsnew>("gymcontrolsnew");
    r.add<gyn>("gyn");
    r.add<forcePT>("forcePT");
    r.add<joging>("joging");
    r.add<btnjog>("btnjog");
    // Yoga poses
    r.add<yogamoves>("yogamoves");
    // Tap challenge
    r.add<tapcontrols>("tapcontrols");
    // Cannon
    r.add<canonactivation>("canonactivation");
    r.add<cannoncontrols>("cannoncontrols");
    r.add<canonfire>("canonfire");
    r.add<cannonmovement>("cannonmovement");
    // Conversations and typed texts
    r.add<newdialogue>("newdialogue");
    r.add<typewriter>("typewriter");
    r.add<talktrigger>("talktrigger");
    // Passport decision
    r.add<passportapplication>("passportapplication");
    // Scanners
    r.add<humanscan>("humanscan");
    r.add<scancontrols2>("scancontrols2");
    r.add<scancontrols>("scancontrols");
    r.add<raytest>("raytest");
    // Keypads and key doors
    r.add<pushButtonValue>("pushButtonValue");
    r.add<dialpadbuttonvalue>("dialpadbuttonvalue");
    r.add<digitaldisplay>("digitaldisplay");
    r.add<diallockactivator>("diallockactivator");
    r.add<lockeddoor>("lockeddoor");
    r.add<morguelockeddoor>("morguelockeddoor");
    r.add<morduedoor>("morduedoor");
    // Lock picking
    r.add<LockPicker>("LockPicker");
    // Drag-and-drop activities
    r.add<DraggableImage>("DraggableImage");
    r.add<SlotHandler>("SlotHandler");
    r.add<ClassificationActivity>("ClassificationActivity");
    r.add<PlaceInOrder>("PlaceInOrder");
    r.add<LabeImage>("LabeImage");
    r.add<LabelImagewithVideo>("LabelImagewithVideo");
    // Home and school episodes
    r.add<kidswallcontrols>("kidswallcontrols");
    r.add<kneehurt>("kneehurt");
    r.add<help>("help");
    r.add<report>("report");
    r.add<mobc>("mobc");
    r.add<teacheranim>("teacheranim");
    // Watchers and the night search
    r.add<teachercaught>("teachercaught");
    r.add<teachercaught11>("teachercaught11");
    r.add<inventory>("inventory");
}

}  // namespace mg
