#pragma once
// AudioManager: plays the mission's short sound effects as one-shots on one source, so effects may overlap.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

#include <string>

namespace mg {

class AudioManager : public Component {
public:
    static void reflect(ClassBuilder<AudioManager>& c);

    // Plays `ac` once on SoundManagerSource; an absent clip plays nothing.
    void PlaySound(const AudioClip& ac);
    // The same for a scene binding: the name of one of the fields below ("Click"), else a clip asset's name.
    void PlaySoundNamed(const std::string& clipName);

    // Plays through the running level's sound player of `world`; nothing when there is none.
    static void playCurrent(const World& world, AudioClip AudioManager::*clip);

    void onCreated() override;

    Ref<AudioSource> SoundManagerSource;
    Ref<AudioSource> MusicManagerSource;  // carried; not used
    AudioClip Click;
    AudioClip Win;
    AudioClip Lose;
    AudioClip popUpSound;
    AudioClip TaskSound;
    AudioClip correct;
    AudioClip wrong;
};

// Plays `clip` of `manager` when the manager is present.
void playSound(const Ref<AudioManager>& manager, AudioClip AudioManager::*clip);

}  // namespace mg
