#pragma once
// LabelImagewithVideo: LabeImage with a spoken description of each placed item. A right drop shows the item's
// picture in DescriptionImage and plays its English clip on the audio source of the controller's own object;
// when the clip has ended the picture goes away, and after the last item's description the activity completes.
// The Arabic clips are carried but never played: the language is always "English".
#include "minigames/labe_image.h"
#include "platform/audio/audio_clip.h"

#include <string>
#include <vector>

namespace mg {

class Image;

class LabelImagewithVideo : public LabeImage {
public:
    static void reflect(ClassBuilder<LabelImagewithVideo>& c);

    void Slotted() override;

    Routine PlayDescription(int i);

    std::vector<AudioClip> DescriptionEnglishAudio;  // one per item
    std::vector<AudioClip> DescriptionArabicAudio;   // never played
    Ref<Image> DescriptionImage;
    std::vector<std::string> DescriptionSprites;  // one per item
};

}  // namespace mg
