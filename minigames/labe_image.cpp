/*
 * Runs a placing activity from a timed instruction to its completion. onCreated clears the counts
 * and starts StartActivity, which unlocks the start button after a delay; TaptooStart then hides
 * that button. Slotted and NotSlotted count the decisions, and the Slotted call that finds
 * everything placed ends the activity.
 */
#include "minigames/labe_image.h"

#include "minigames/activity_steps.h"
#include "minigames/slot_handler.h"
#include "mission/progress.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/store/current_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace mg {

void LabeImage::reflect(ClassBuilder<LabeImage>& c) {
    c.field("Language", &LabeImage::Language)
        .field("Draggables", &LabeImage::Draggables)
        .field("TaptoStart", &LabeImage::TaptoStart)
        .field("NextObject", &LabeImage::NextObject)
        .field("Instruction", &LabeImage::Instruction)
        .field("RightDecisions", &LabeImage::RightDecisions)
        .field("WrongDecisions", &LabeImage::WrongDecisions)
        .op("TaptooStart", &LabeImage::TaptooStart)
        .op("Slotted", &LabeImage::Slotted)
        .op("NotSlotted", &LabeImage::NotSlotted)
        .op("ActivityCompleted", &LabeImage::ActivityCompleted)
        .op("StartActivity", &LabeImage::StartActivity);
}

void LabeImage::onCreated() {
    // Stored before it is read back, so the scene's Language replaces one saved earlier instead of
    // yielding to it.
    settings::setString(world(), store_keys::Language, Language);
    Language = settings::getString(world(), store_keys::Language, Language);
    RightDecisions = 0;
    WrongDecisions = 0;
    setObjectActive(TaptoStart, true);
    startRoutine(StartActivity());
}

namespace {
void setCaption(const Ref<Button>& button, const std::string& caption) {
    const Button* b = button.get();
    if (!b) return;
    // The caption is the Text on the button's first child; if the child or its Text is absent,
    // nothing changes.
    const GameObject* label = b->gameObject().child(0);
    if (Text* text = label ? label->getComponent<Text>() : nullptr) text->setText(caption);
}
}  // namespace

Routine LabeImage::StartActivity() {
    setCaption(TaptoStart, Instruction);
    co_await waitSeconds(kInstructionSeconds);
    setCaption(TaptoStart, kStartCaption);
    // Nothing here disables the button beforehand, so it has to start non-interactable in the
    // scene for the wait to hold back a tap.
    if (Button* b = TaptoStart.get()) b->setInteractable(true);
}

void LabeImage::TaptooStart() { setObjectActive(TaptoStart, false); }

void LabeImage::Slotted() {
    ++RightDecisions;
    if (const GameObject* item = SlotHandler::SlottedObject(world()).get()) debugLog(item->name() + " slotted");
    if (allPlaced()) ActivityCompleted();
}

void LabeImage::NotSlotted() { ++WrongDecisions; }

void LabeImage::ActivityCompleted() { completeActivity(*this, NextObject); }

}  // namespace mg
