/*
 * Gives the registry a module named "minigames" and a callback that registers the behaviour
 * classes one by one, grouped by activity. A class needs both its include above and its line in
 * the callback to belong to the module. What is registered for a class, its field and operation
 * names, is set out in that class's own `reflect`.
 */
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

// Has no guard of its own; that repeated calls do nothing rests on `registerModule`.
void registerMinigamesTypes() {
    // The callback captures nothing and works on the registry passed to it, so it does not depend
    // on this function still running.
    Registry::global().registerModule("minigames", [](Registry& r) {
        // Gym workout
        MG_REGISTER(r, gymcontrols);
        MG_REGISTER(r, gymcontrols2);
        MG_REGISTER(r, gymcontrols3);
        MG_REGISTER(r, gymcontrols4);
        MG_REGISTER(r, gymcontrolsnew);
        MG_REGISTER(r, gyn);
        MG_REGISTER(r, forcePT);
        MG_REGISTER(r, joging);
        MG_REGISTER(r, btnjog);
        // Yoga poses
        MG_REGISTER(r, yogamoves);
        // Tap challenge
        MG_REGISTER(r, tapcontrols);
        // Cannon
        MG_REGISTER(r, canonactivation);
        MG_REGISTER(r, cannoncontrols);
        MG_REGISTER(r, canonfire);
        MG_REGISTER(r, cannonmovement);
        // Conversations and typed texts
        MG_REGISTER(r, newdialogue);
        MG_REGISTER(r, typewriter);
        MG_REGISTER(r, talktrigger);
        // Passport decision
        MG_REGISTER(r, passportapplication);
        // Scanners
        MG_REGISTER(r, humanscan);
        // This class and scancontrols build on ScannerController, which has pure virtual steps and
        // so cannot be created by itself. Neither it nor DecidingScanner is listed; their shared
        // fields are registered through the `reflect` of the concrete scanners.
        MG_REGISTER(r, scancontrols2);
        MG_REGISTER(r, scancontrols);
        // Grouped with the scanners but derived straight from Component: it has no scan meter and
        // no completion step.
        MG_REGISTER(r, raytest);
        // Keypads and key doors
        MG_REGISTER(r, pushButtonValue);
        MG_REGISTER(r, dialpadbuttonvalue);
        // Hears the presses of pushButtonValue keys through the world's shared key event.
        MG_REGISTER(r, digitaldisplay);
        MG_REGISTER(r, diallockactivator);
        MG_REGISTER(r, lockeddoor);
        MG_REGISTER(r, morguelockeddoor);
        MG_REGISTER(r, morduedoor);
        // Lock picking
        MG_REGISTER(r, LockPicker);
        // Drag-and-drop activities
        MG_REGISTER(r, DraggableImage);
        // Reports to its activity controller by the message names "Slotted" and "NotSlotted".
        // PlaceInOrder registers operations under exactly these names, so renaming one side means
        // renaming the other.
        MG_REGISTER(r, SlotHandler);
        MG_REGISTER(r, ClassificationActivity);
        MG_REGISTER(r, PlaceInOrder);
        MG_REGISTER(r, LabeImage);
        MG_REGISTER(r, LabelImagewithVideo);
        // Home and school episodes
        MG_REGISTER(r, kidswallcontrols);
        MG_REGISTER(r, kneehurt);
        MG_REGISTER(r, help);
        MG_REGISTER(r, report);
        MG_REGISTER(r, mobc);
        MG_REGISTER(r, teacheranim);
        // Watchers and the night search
        MG_REGISTER(r, teachercaught);
        // Shares PatrolWatcher with teachercaught. That base is not listed, because each watcher
        // registers the patrol fields itself through `reflectPatrol`.
        MG_REGISTER(r, teachercaught11);
        MG_REGISTER(r, inventory);
    });
}

}  // namespace mg
