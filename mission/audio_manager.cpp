/*
 * Sends the sound effects through a single source and skips silently when the clip, the source or
 * the manager is absent. Code callers choose a clip by member pointer, through playCurrent() or
 * playSound(), while scene bindings choose it by name. Both ways end in PlaySound(), which makes
 * the checks on clip and source.
 */
#include "mission/audio_manager.h"

#include "mission/level_roles.h"
#include <utility>

namespace mg {

void AudioManager::reflect(ClassBuilder<AudioManager>& c) {
    c.field("SoundManagerSource", &AudioManager::SoundManagerSource)
        .field("MusicManagerSource", &AudioManager::MusicManagerSource)
        .field("Click", &AudioManager::Click)
        .field("Win", &AudioManager::Win)
        .field("Lose", &AudioManager::Lose)
        .field("popUpSound", &AudioManager::popUpSound)
        .field("TaskSound", &AudioManager::TaskSound)
        .field("correct", &AudioManager::correct)
        .field("wrong", &AudioManager::wrong)
        .op("PlaySound", &AudioManager::PlaySoundNamed);
}

// Publishes the manager at creation, so that users can look it up by role instead of holding a
// reference.
void AudioManager::onCreated() { publishRole(*this); }

void AudioManager::PlaySound(const AudioClip& ac) {
    if (ac.empty()) return;
    if (AudioSource* source = SoundManagerSource.get()) source->playOneShot(ac);
}

void AudioManager::PlaySoundNamed(const std::string& clipName) {
    // A binding may name one of the manager's own clips ("Click") or any clip asset.
    static const std::pair<const char*, AudioClip AudioManager::*> kOwnClips[] = {
        {"Click", &AudioManager::Click},         {"Win", &AudioManager::Win},
        {"Lose", &AudioManager::Lose},           {"popUpSound", &AudioManager::popUpSound},
        {"TaskSound", &AudioManager::TaskSound}, {"correct", &AudioManager::correct},
        {"wrong", &AudioManager::wrong},
    };
    // The manager's own fields come first, so "Win" plays the clip assigned to that field even if
    // an asset has the same name. The comparison is exact, so "win" is treated as an asset name.
    for (const auto& [name, member] : kOwnClips)
        if (clipName == name) {
            PlaySound(this->*member);
            return;
        }
    PlaySound(AudioClip{clipName, 0});
}

void AudioManager::playCurrent(const World& world, AudioClip AudioManager::*clip) {
    playSound(Ref<AudioManager>(currentAudioManager(world)), clip);
}

// The clip is passed as a member pointer because it can only be read once the manager is known to
// exist; a caller needs no null check of its own.
void playSound(const Ref<AudioManager>& manager, AudioClip AudioManager::*clip) {
    if (AudioManager* m = manager.get()) m->PlaySound(m->*clip);
}

}  // namespace mg
