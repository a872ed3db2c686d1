/*
 * Two counters drive the activity: `currentIndex` counts right drops within a group and
 * `OrderIndex` selects the group. `Slotted` advances them, then either starts `NewActivity` to
 * bring the shown group in line or finishes the activity.
 */
#include "minigames/place_in_order.h"

#include "minigames/activity_steps.h"
#include "platform/core/object_switches.h"
#include "platform/ui/button.h"

namespace mg {

void PlaceInOrder::reflect(ClassBuilder<PlaceInOrder>& c) {
    c.field("Order", &PlaceInOrder::Order)
        .field("OrderSlotLength", &PlaceInOrder::OrderSlotLength)
        .field("TaptoStart", &PlaceInOrder::TaptoStart)
        .field("NextObject", &PlaceInOrder::NextObject)
        .field("RightDecisions", &PlaceInOrder::RightDecisions)
        .field("WrongDecision", &PlaceInOrder::WrongDecision)
        .field("currentIndex", &PlaceInOrder::currentIndex)
        .field("OrderIndex", &PlaceInOrder::OrderIndex)
        .op("TaptooStart", &PlaceInOrder::TaptooStart)
        .op("Slotted", &PlaceInOrder::Slotted)
        .op("NotSlotted", &PlaceInOrder::NotSlotted)
        .op("ActivityCompleted", &PlaceInOrder::ActivityCompleted)
        .op("NewActivity", &PlaceInOrder::NewActivity);
}

// These are registered fields, but whatever they held before creation is replaced by zero.
void PlaceInOrder::onCreated() {
    RightDecisions = 0;
    WrongDecision = 0;
    currentIndex = 0;
    OrderIndex = 0;
}

void PlaceInOrder::TaptooStart() {
    startRoutine(NewActivity());
    setObjectActive(TaptoStart, false);
}

Routine PlaceInOrder::NewActivity() {
    co_await waitSeconds(0.5f);
    // `OrderIndex` is read after the delay, so the group shown is the one current at that moment.
    // Index 0 has no earlier group to hide.
    setObjectActive(entryOf(Order, OrderIndex), true);
    if (OrderIndex >= 1) setObjectActive(entryOf(Order, OrderIndex - 1), false);
}

void PlaceInOrder::Slotted() {
    ++RightDecisions;
    ++currentIndex;
    // With a length of 3 and two groups, the third right drop moves to group 1, and the sixth
    // makes `OrderIndex` 2, which ends the activity.
    if (currentIndex >= OrderSlotLength) {
        currentIndex = 0;
        ++OrderIndex;
    }
    if (OrderIndex < static_cast<int>(Order.size()))
        startRoutine(NewActivity());
    else
        ActivityCompleted();
}

void PlaceInOrder::NotSlotted() { ++WrongDecision; }

void PlaceInOrder::ActivityCompleted() {
    completeActivity(*this, NextObject);
}

}  // namespace mg
