/*
 * Runs a sorting activity from a shuffled list of item numbers. onCreated() builds the order,
 * TaptooStart() shows the first item, and each right drop advances currentIndex and starts the
 * next NewActivity(). Drops only change the counters; checkOutcome() turns these into a win or a
 * loss, from update() and once more when the last item is placed.
 */
#include "minigames/classification_activity.h"

#include "minigames/activity_steps.h"
#include "mission/audio_manager.h"
#include "mission/game_manager.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

#include <algorithm>
#include <string>

namespace mg {

void ClassificationActivity::reflect(ClassBuilder<ClassificationActivity>& c) {
    c.field("AM", &ClassificationActivity::AM)
        .field("RightImage", &ClassificationActivity::RightImage)
        .field("wrongimage", &ClassificationActivity::wrongimage)
        .field("gm", &ClassificationActivity::gm)
        .field("Draggables", &ClassificationActivity::Draggables)
        .field("TaptoStart", &ClassificationActivity::TaptoStart)
        .field("RightDecisions", &ClassificationActivity::RightDecisions)
        .field("WrongDecision", &ClassificationActivity::WrongDecision)
        .field("Rand", &ClassificationActivity::Rand)
        .field("currentIndex", &ClassificationActivity::currentIndex)
        .field("list", &ClassificationActivity::list)
        .field("d", &ClassificationActivity::d)
        .field("e", &ClassificationActivity::e)
        .op("TaptooStart", &ClassificationActivity::TaptooStart)
        .op("Slotted", &ClassificationActivity::Slotted)
        .op("NotSlotted", &ClassificationActivity::NotSlotted)
        .op("ActivityCompleted", &ClassificationActivity::ActivityCompleted)
        .op("NewActivity", &ClassificationActivity::NewActivity)
        .op("rightco", &ClassificationActivity::rightco)
        .op("wrongco", &ClassificationActivity::wrongco);
}

void ClassificationActivity::onCreated() {
    RightDecisions = 0;
    WrongDecision = 0;
    currentIndex = 0;
    const int n = static_cast<int>(Draggables.size());
    // Zero marks an entry not filled yet, which is why the items are numbered from 1.
    list.assign(static_cast<std::size_t>(n), 0);
    debugLog(std::to_string(n));
    for (int k = 0; k < n; ++k) {
        // Draws again while the number is already in the list, so no item comes up twice. With
        // three items and the list at 2, 0, 0, another 2 is rejected and a 3 gives 2, 3, 0.
        do {
            Rand = world().random().range(1, n + 1);
        } while (std::find(list.begin(), list.end(), Rand) != list.end());
        list[static_cast<std::size_t>(k)] = Rand;
        debugLog(std::to_string(Rand));
    }
}

ObjectRef ClassificationActivity::itemAt(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return {};
    // The list counts items from 1 and Draggables from 0: with the order 3, 1, 2, position 0 is
    // Draggables[2].
    return entryOf(Draggables, list[static_cast<std::size_t>(position)] - 1);
}

void ClassificationActivity::TaptooStart() {
    startRoutine(NewActivity());
    setObjectActive(TaptoStart, false);
}

Routine ClassificationActivity::NewActivity() {
    debugLog(std::to_string(currentIndex));
    co_await waitSeconds(0.5f);
    // currentIndex is read after the wait, so the item shown is the one current at this moment,
    // not when the routine started.
    setObjectActive(itemAt(currentIndex), true);
    co_await waitSeconds(0.5f);
    // The previous item goes half a second after the next one appears. The first item has no
    // predecessor, hence the test.
    if (currentIndex >= 1) setObjectActive(itemAt(currentIndex - 1), false);
}

void ClassificationActivity::Slotted() {
    playActivitySound(AM, world(), &AudioManager::correct);
    startRoutine(rightco());
    ++RightDecisions;
    // Must come before NewActivity() starts, because that routine shows the item at currentIndex
    // and hides the one before it.
    ++currentIndex;
    if (currentIndex < static_cast<int>(list.size()))
        startRoutine(NewActivity());
    else
        ActivityCompleted();
}

void ClassificationActivity::NotSlotted() {
    ++WrongDecision;
    playActivitySound(AM, world(), &AudioManager::wrong);
    startRoutine(wrongco());
}

Routine ClassificationActivity::rightco() {
    setObjectActive(RightImage, true);
    co_await waitSeconds(1);
    setObjectActive(RightImage, false);
}

Routine ClassificationActivity::wrongco() {
    setObjectActive(wrongimage, true);
    co_await waitSeconds(1);
    setObjectActive(wrongimage, false);
}

void ClassificationActivity::update() { checkOutcome(); }

// The flags e and d make each outcome, and its sound, come once.
void ClassificationActivity::checkOutcome() {
    if (RightDecisions == kRightToWin && !e) {
        // Set before the calls below, so the win is not reported again even if one of them throws
        // or leads back here.
        e = true;
        gm->onSuccess();
        playActivitySound(AM, world(), &AudioManager::Win);
    }
    if (WrongDecision == kWrongToLose && !d) {
        d = true;
        gm->onFail();
        playActivitySound(AM, world(), &AudioManager::Lose);
    }
}

void ClassificationActivity::ActivityCompleted() {
    // The last drop switches the controller off before its next per-frame check could see it.
    world().guarded(*this, "ActivityCompleted", [&] { checkOutcome(); });
    // Must follow the check above, since this switches off the controller's own object and with it
    // the per-frame updates.
    completeActivity(*this);
}

}  // namespace mg
