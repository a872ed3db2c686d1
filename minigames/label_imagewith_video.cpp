/*
 * Turns a right drop into a timed description: Slotted counts the drop and finds the card's place
 * among the items, and PlayDescription uses that index for picture and clip alike, so the item,
 * sprite and clip lists must keep the same order. Completion is tested after the clip's wait, not
 * at the drop.
 */
#include "minigames/label_imagewith_video.h"

#include "minigames/slot_handler.h"
#include "platform/core/object_switches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/ui/graphic.h"

namespace mg {

void LabelImagewithVideo::reflect(ClassBuilder<LabelImagewithVideo>& c) {
    c.inherits<LabeImage>()
        .field("DescriptionEnglishAudio", &LabelImagewithVideo::DescriptionEnglishAudio)
        .field("DescriptionArabicAudio", &LabelImagewithVideo::DescriptionArabicAudio)
        .field("DescriptionImage", &LabelImagewithVideo::DescriptionImage)
        .field("DescriptionSprites", &LabelImagewithVideo::DescriptionSprites)
        .op("PlayDescription", &LabelImagewithVideo::PlayDescription);
}

void LabelImagewithVideo::Slotted() {
    // Counted before the lookup, because PlayDescription compares this count with the number of
    // items when it ends.
    ++RightDecisions;
    const GameObject* slotted = SlotHandler::SlottedObject(world()).get();
    if (!slotted) return;
    for (std::size_t i = 0; i < Draggables.size(); ++i) {
        const GameObject* item = Draggables[i].get();
        // Cards are matched by name, so of two items sharing a name the first one's description
        // plays.
        if (!item || item->name() != slotted->name()) continue;
        debugLog("IN iF");
        startRoutine(PlayDescription(static_cast<int>(i)));
        return;
    }
}

Routine LabelImagewithVideo::PlayDescription(int i) {
    debugLog("IN PLayDescritption");
    const auto index = static_cast<std::size_t>(i);
    if (Image* image = DescriptionImage.get()) {
        // An index outside the sprite list leaves the old picture in place but still shows it.
        if (i >= 0 && index < DescriptionSprites.size()) image->sprite = DescriptionSprites[index];
        image->gameObject().setActive(true);
    }
    if (Language == "English" && i >= 0 && index < DescriptionEnglishAudio.size()) {
        const AudioClip& clip = DescriptionEnglishAudio[index];
        float seconds = 0;
        if (AudioSource* source = getComponent<AudioSource>()) {
            source->clip = clip;
            source->play();
            seconds = audioClipsOf(world()).lengthOf(clip);
        }
        // Without an audio source this waits 0 seconds.
        co_await waitSeconds(seconds);
    }
    setObjectActive(DescriptionImage, false);
    if (allPlaced()) ActivityCompleted();
}

}  // namespace mg
